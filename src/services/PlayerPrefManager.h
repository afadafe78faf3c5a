// Reads and writes of the reward scene's three balances in the saved progress, for whatever
// needs them without the scene's purse.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class PlayerPrefManager : public Component {
  public:
    static Ref<PlayerPrefManager> instance;

    void awake() override;
    void onDestroy() override;

    void SetGameCoins(int value);
    void SetGameDiamonds(int value);
    void SetGameGems(int value);
    int GetGameCoins();
    int GetGameDiamonds();
    int GetGameGems();
    // Adds a prize to the three balances.
    void SetGameReward(int coins, int diamonds, int gems);

    static void describe(TypeBuilder<PlayerPrefManager>& t);
};

}  // namespace dig
