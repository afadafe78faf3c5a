// The currency display of the reward scene and its angle wheel. The display shows the wheel
// coins, diamonds and gems, each counting up (or down) to a new value over half a second,
// and the last change ("+900", "-50") beside the coins for a second.
//
// The angle wheel turns its disc five full turns and a twelfth-step more, easing in and out
// over 4 s, and pays the sector it stops on. A turn costs `TurnCost` coins and one try; the
// turn button is live only while the wheel stands and the coins cover a turn.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;
class Text;
class TryManager;

class FortuneWheelManager : public Component {
  public:
    Ref<GameObject> NotEnoughTries;  // the out-of-tries panel
    bool _isStarted = false;         // the wheel is turning
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    Ref<Button> TurnButton;
    Ref<GameObject> Circle;  // the wheel disc, turned about its own facing axis
    Ref<Text> CoinsDeltaText;
    Ref<Text> CurrentCoinsText;
    int TurnCost = 50;
    int CurrentCoinsAmount = 0;
    int PreviousCoinsAmount = 0;
    Ref<Text> Diamonds;
    Ref<Text> Gems;
    int CurrentAmountGems = 0;
    int PreviousAmountGems = 0;
    int CurrentAmountDiamonds = 0;
    int PreviousAmountDiamonds = 0;
    int SpinCount = 0;  // spins finished in this visit of the scene
    // The tries of the scene; the first TryManager of the loaded scenes when not wired.
    Ref<TryManager> tryManager;
    // Says why the turn button is off while the coins do not cover a turn, when wired.
    Ref<GameObject> TurnHint;

    static constexpr float kTurnSeconds = 4;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kDeltaSeconds = 1;

    void awake() override;
    void update() override;

    void TurnWheel();

    // The prize of the sector the wheel stands on, by its angle (0, -30, ... -330); 0 for an
    // angle between sectors.
    static int prizeAt(float startAngle);

    // Balances as loaded (no count-up), and changes counted up from the old value.
    void showBalances(int coins, int diamonds, int gems);
    void countCoins(int from, int to);
    void countDiamonds(int from, int to);
    void countGems(int from, int to);
    void showDelta(const std::string& text);

    static void describe(TypeBuilder<FortuneWheelManager>& t);

  private:
    TryManager* tries();
    void award();
    void setCurrentCoins(int value);  // through the purse when there is one
    Routine countUp(int* previous, const int* current, Text* label, int generation, int* gen);
    Routine hideDeltaLater(int generation);
    float baseX_ = 0, baseY_ = 0;
    int coinsGen_ = 0, diamondsGen_ = 0, gemsGen_ = 0, deltaGen_ = 0;
};

}  // namespace dig
