// The shops' shared offer and buy step: what a machine shows for a balance and its saved
// ownership, and that BUY takes the price once, only when the coins cover it.
#include "level/shop_browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class ShopBrowser : public WorldTest {};

const char* tankWording(const shop::Offer& o) {
    return o.index == 1 ? "PRICE: 1000" : o.text;
}

TEST_F(ShopBrowser, OfferFollowsTheBalanceAndTheSavedOwnership) {
    struct Case {
        int index, cash, owned;
        shop::PriceText wording;
        bool known, buy, select;
        const char* price;
        const char* need;
    } cases[] = {
        {0, 0, 0, nullptr, true, false, true, "Free", ""},
        {1, 1200, 0, nullptr, true, true, false, "1000", ""},
        {1, 1000, 0, nullptr, true, true, false, "1000", ""},
        {1, 999, 0, nullptr, true, false, false, "1000", "NEED 1 MORE COINS"},
        {1, 999, 0, tankWording, true, false, false, "PRICE: 1000", "NEED 1 MORE COINS"},
        {2, 200, 0, nullptr, true, false, false, "PRICE: 1500", "NEED 1300 MORE COINS"},
        {2, -100, 0, nullptr, true, false, false, "PRICE: 1500", "NEED 1600 MORE COINS"},
        {2, 0, 1, nullptr, true, false, true, "Bought", ""},
        // An ownership value the game never writes, and a machine past the offers: the
        // shop's buttons are left as they are.
        {1, 5000, 2, nullptr, false, false, false, "", ""},
        {3, 5000, 0, nullptr, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.cash << " " << c.owned);
        SettingsStore::setInt("Tank2Buy", c.index == 1 ? c.owned : 0);
        SettingsStore::setInt("Tank3Buy", c.index == 2 ? c.owned : 0);
        const shop::Showing s = shop::showingFor(c.index, c.cash, c.wording);
        EXPECT_EQ(s.known, c.known);
        EXPECT_EQ(s.buyReacts, c.buy);
        EXPECT_EQ(s.selectReacts, c.select);
        EXPECT_EQ(s.price, c.price);
        EXPECT_EQ(s.need, c.need);
    }
}

TEST_F(ShopBrowser, BuyTakesThePriceOnceAndNeverOnAShortfall) {
    struct Case {
        int choice, cash, owned;
        const char* key;
        bool bought;
        int cashAfter, ownedAfter;
    } cases[] = {
        {0, 50, 0, "Tank1Buy", true, 50, 1},   // the free machine: marked, nothing paid
        {1, 1000, 0, "Tank2Buy", true, 0, 1},  // exactly the price
        {2, 1700, 0, "Tank3Buy", true, 200, 1},
        {1, 999, 0, "Tank2Buy", false, 999, 0},    // one coin short
        {2, -20, 0, "Tank3Buy", false, -20, 0},    // a balance below zero
        {2, 1500, 1, "Tank3Buy", false, 1500, 1},  // owned: never charged a second time
        {3, 5000, 0, "Tank3Buy", false, 5000, 0},  // not sold here
        {-1, 5000, 0, "Tank1Buy", false, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.cash << " " << c.owned);
        for (const char* k : {"Tank1Buy", "Tank2Buy", "Tank3Buy"})
            SettingsStore::setInt(k, 0);
        SettingsStore::setInt(c.key, c.owned);
        SettingsStore::setInt("CashPref", c.cash);
        EXPECT_EQ(shop::buy(c.choice), c.bought);
        EXPECT_EQ(SettingsStore::getInt("CashPref"), c.cashAfter);
        EXPECT_EQ(SettingsStore::getInt(c.key), c.ownedAfter);
    }
}

}  // namespace
}  // namespace dig::test
