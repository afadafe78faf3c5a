/*
 * Keeps one surviving component and hands its subscription record to an asynchronous start-up
 * check. start() passes the record to ready(), which stores the handler ids in it; onDestroy()
 * marks the same record dead and removes those ids. The record's mutex orders the two, so
 * whichever runs second sees what the first did. The handlers are static and need no live
 * component.
 */
#include "services/MessagingInitial.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/link_opener.h"
#include "services/CustomAnalytics.h"

namespace dig {

Ref<MessagingInitial> MessagingInitial::instance;

void MessagingInitial::awake() {
    if (!instance) {
        instance = this;
        dontDestroyOnLoad(&gameObject());
    } else if (instance.get() != this) {
        destroy(&gameObject());
    }
}

void MessagingInitial::start() {
    // A duplicate on its way out subscribes nothing, and an existing record means the check was
    // already requested.
    if (instance.get() != this || sub_) return;
    sub_ = std::make_shared<Subscription>();
    // The continuation holds its own share of the record and no pointer to the component, so it
    // can run after the component is gone.
    auto sub = sub_;
    AnalyticsSdk::instance().checkDependencies(
        [sub](const std::string& status) { ready(sub, status); });
}

// On the worker thread: subscribes the handlers and writes its lines, nothing else.
void MessagingInitial::ready(const std::shared_ptr<Subscription>& sub, const std::string& status) {
    if (status != "available") {
        Log::error("Messaging: the analytics service cannot be used");
        Log::error("Messaging: dependency status " + status);
        return;
    }
    {
        // Held across both subscriptions: onDestroy() either runs first and prevents them, or
        // waits and finds both ids.
        std::lock_guard lock(sub->m);
        if (!sub->alive) return;  // gone before the check completed
        AnalyticsSdk& sdk = AnalyticsSdk::instance();
        sub->tokenId = sdk.subscribeToken(&MessagingInitial::OnTokenReceived);
        sub->messageId = sdk.subscribeMessages(&MessagingInitial::OnMessageReceived);
    }
    Log::error("Messaging: the analytics service is ready");
}

void MessagingInitial::onDestroy() {
    // The end of a duplicate leaves the registered one in place.
    if (instance.raw() == this) instance = nullptr;
    if (!sub_) return;
    std::lock_guard lock(sub_->m);
    sub_->alive = false;
    AnalyticsSdk& sdk = AnalyticsSdk::instance();
    // Ids start at -1, so a negative one means nothing was subscribed, as when the check failed or
    // has not finished.
    if (sub_->tokenId >= 0) sdk.unsubscribe(sub_->tokenId);
    if (sub_->messageId >= 0) sdk.unsubscribe(sub_->messageId);
    sub_->tokenId = sub_->messageId = -1;
}

// The token is an address of this install for the messaging service: it stays out of the log.
void MessagingInitial::OnTokenReceived(const std::string&, const std::string&) {
    Log::error("Received Registration Token: ");
}

void MessagingInitial::OnMessageReceived(const std::string&, const PushMessage& e) {
    try {
        Log::error("Received a new message from: " + e.sender);
        std::string values;
        // Keys are left out: data a=1 and b=2, visited in that order, gives [1, 2].
        for (const auto& [key, value] : e.data)
            values += (values.empty() ? "" : ", ") + value;
        Log::error("Received a new message Data Value: [" + values + "]");
        // A std::exception from the report stops here, so the values below are still logged and an
        // opened message's links still followed.
        try {
            CustomAnalytics::logNotificationOpened(e.notificationOpened ? "Notification_Opened"
                                                                        : "Notification_Received");
        } catch (const std::exception& ex) {
            Log::error(std::string("Messaging: the analytics service is unusable for the "
                                   "received message: ") +
                       ex.what());
        }
        for (const auto& [key, value] : e.data) {
            Log::error("Received a new message Data Value: " + value);
            if (e.notificationOpened) {
                CustomAnalytics::logNotificationOpened("Click");
                LinkOpener::open(value);  // http(s) only, started without a shell
            }
        }
    } catch (...) {
        Log::error("OnMessageReceived Failed");
    }
}

void MessagingInitial::describe(TypeBuilder<MessagingInitial>&) {}

}  // namespace dig
