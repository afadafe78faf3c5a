// The reward scene's purse and its choice of mini-game. Wheel coins ("Coins"), diamonds and
// gems are the scene's own currencies, apart from the level coins ("CashPref"). Every change
// is saved at once and shown through the currency display, which counts up to the new value.
// On start one of `Games` is shown: the one `MiniGamesIndex` names, or one at random while it
// is -1. The matching wheel's two pins report their sectors here and `compare` judges them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class FortuneWheelManager;

class Coins_manager : public Component {
  public:
    int coins = 0;
    int diamonds = 0;
    int Gems = 0;
    static Ref<Coins_manager> instance;  // the one registered on creation
    Ref<dig::FortuneWheelManager> FortuneWheelManager;
    std::string string1, string2;  // the sector tags of the matching wheel's two pins
    std::vector<Ref<GameObject>> Games;
    Ref<GameObject> No_Enough_Coins;
    static int MiniGamesIndex;  // -1: the mini-game is chosen at random
    int no = 0;                 // the mini-game shown (index into Games)

    static constexpr int kFirstVisitCoins = 2000;
    static constexpr int kMatchingWheelGame = 4;  // its turn costs kMatchingWheelCost
    static constexpr int kMatchingWheelCost = 50;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void TaptoSpin();
    void OnWinCoins();
    void OnWinDiamonds();
    void OnWin10Diamonds();
    void OnWinGems();
    void compare();
    void ActiveGame();
    void NotEnoughCoins();

    // The wheel coins set to a new balance (saved, shown, counted up from the old one); the
    // angle wheel pays and charges through this.
    void setCoins(int value);
    void setDiamonds(int value);
    void setGems(int value);

    static void describe(TypeBuilder<Coins_manager>& t);
};

}  // namespace dig
