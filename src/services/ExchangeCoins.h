// The exchange panel: every diamond is worth 50 wheel coins and every gem 20. An exchange
// turns all of them into coins at once; each exchange after the first needs a rewarded video
// watched to the end while the panel is open (the video unlocks the exchange button).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/service_flags.h"

namespace dig {

class FortuneWheelManager;
class Text;

// Its shared flag `IsExchangeCoins` (the panel is shown): state/service_flags.h.
class ExchangeCoins : public Component, public ExchangeCoinsState {
  public:
    Ref<Text> Diamonds;
    Ref<Text> Crystals;  // the gems
    Ref<Text> showed_text;
    Ref<dig::FortuneWheelManager> FortuneWheelManager;  // found when the panel opens

    static constexpr int kCoinsPerDiamond = 50;
    static constexpr int kCoinsPerGem = 20;

    void onEnable() override;
    void onDisable() override;

    void onExchange();

    static void describe(TypeBuilder<ExchangeCoins>& t);

  private:
    int exchanged_diamonds = 0;
    int exchanged_gems = 0;
    int total_coins = 0;
};

}  // namespace dig
