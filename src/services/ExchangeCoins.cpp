/*
 * Converts the purse's diamonds and gems into wheel coins. Opening the panel copies both balances
 * to its labels and raises the shared flag; an exchange then works out the sum, passes it through
 * the purse's setters so that it is saved and displayed, and refreshes the panel's own texts.
 */
#include "services/ExchangeCoins.h"

#include <climits>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/ui/text.h"
#include "services/Coins_manager.h"
#include "services/CustomAnalytics.h"
#include "services/FortuneWheelManager.h"
#include "services/reward_lookup.h"

namespace dig {

namespace {
// A hoard past what an int holds is paid as the most an int holds, never as a debt.
int saturatingMul(int a, int b) {
    // Widened before multiplying, so the product itself cannot overflow: 50,000,000 diamonds at 50
    // make 2,500,000,000, which is cut to `INT_MAX`.
    const long long v = static_cast<long long>(a) * b;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

void ExchangeCoins::onEnable() {
    FortuneWheelManager = reward::findInScenes<dig::FortuneWheelManager>();
    if (Coins_manager* purse = Coins_manager::instance.get()) {
        if (Text* d = Diamonds.get()) d->text = std::to_string(purse->diamonds);
        if (Text* g = Crystals.get()) g->text = std::to_string(purse->Gems);
    }
    IsExchangeCoins = true;
}

void ExchangeCoins::onDisable() {
    IsExchangeCoins = false;
}

void ExchangeCoins::onExchange() {
    Coins_manager* purse = Coins_manager::instance.get();
    if (!purse) return;
    // Both amounts are worked out before the balances are cleared below. For example, 3 diamonds
    // and 4 gems give 150 + 80 = 230 coins.
    exchanged_diamonds = saturatingMul(purse->diamonds, kCoinsPerDiamond);
    exchanged_gems = saturatingMul(purse->Gems, kCoinsPerGem);
    total_coins = saturatingAdd(exchanged_diamonds, exchanged_gems);
    purse->setCoins(saturatingAdd(purse->coins, total_coins));
    purse->setDiamonds(0);
    purse->setGems(0);
    // The number shown is the whole new balance, not the gain: 1000 coins plus 230 reads 1230.
    if (Text* t = showed_text.get())
        t->text = std::to_string(purse->coins) + " Coins You Get After Exchanging";
    // The labels are otherwise filled only when the panel opens, so they are set to zero by hand
    // here.
    if (Text* d = Diamonds.get()) d->text = "0";
    if (Text* g = Crystals.get()) g->text = "0";
    reward::videoUsed("Reload RewardedVideo Exchange", &RewardedVideo::ExchnageCoinsButton);
    CustomAnalytics::logLevelStarted("Coins", "Exchange");
}

void ExchangeCoins::describe(TypeBuilder<ExchangeCoins>& t) {
    t.field("Diamonds", &ExchangeCoins::Diamonds)
        .field("Crystals", &ExchangeCoins::Crystals)
        .field("showed_text", &ExchangeCoins::showed_text)
        .field("FortuneWheelManager", &ExchangeCoins::FortuneWheelManager);
    t.op("onExchange", &ExchangeCoins::onExchange);
}

}  // namespace dig
