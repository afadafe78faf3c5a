// Push messages: starts the messaging side of the analytics SDK, and once its start-up check
// says it is available listens for the registration token and for messages. A message's
// receipt or opening is reported through the analytics facade ("Open_Notification_Received",
// "Open_Notification_Opened", and "Open_Click" per link of an opened one), and the links of an
// opened message are opened with the link opener (http and https only; anything else is one
// log line and nothing opens). The token itself is never written anywhere.
//
// One keeps itself for the whole run, as the ad facade does: a second one in a later scene
// removes its own object.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/analytics.h"

namespace dig {

class MessagingInitial : public Component {
  public:
    static Ref<MessagingInitial> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void OnTokenReceived(const std::string& sender, const std::string& token);
    static void OnMessageReceived(const std::string& sender, const PushMessage& e);

    static void describe(TypeBuilder<MessagingInitial>& t);

  private:
    // Shared with the start-up check's continuation on the worker thread: a component gone
    // before the check completes leaves nothing subscribed behind it.
    struct Subscription {
        std::mutex m;
        bool alive = true;
        int tokenId = -1, messageId = -1;
    };
    std::shared_ptr<Subscription> sub_;
    static void ready(const std::shared_ptr<Subscription>& sub, const std::string& status);
};

}  // namespace dig
