/*
 * Runs the angle wheel and the animated balance texts. `TurnWheel` takes a try and the coins and
 * fixes the final angle in advance; `update` then eases the disc towards it frame by frame and,
 * once it stops, `award` pays the prize found from that angle. Coin changes go to the purse when
 * there is one, and its setter calls back into `countCoins`, which updates the wheel's own copy of
 * the balance. Count-ups and the change text run as routines, each kind with a generation number
 * that retires older runs.
 */
#include "services/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/Coins_manager.h"
#include "services/MiniGamesAds.h"
#include "services/TryManager.h"
#include "services/reward_lookup.h"

namespace dig {

namespace {
void show(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}
}  // namespace

void FortuneWheelManager::awake() {
    PreviousCoinsAmount = CurrentCoinsAmount;
    show(CurrentCoinsText.get(), CurrentCoinsAmount);
    // The turn and the count-ups advance by frame time, so a time scale left at 0 would hold them
    // still.
    Time::setTimeScale(1);
    if (GameObject* c = Circle.get()) {
        // The disc's tilt is kept because `update` writes all three angles each frame and changes
        // only the last one.
        Vec3 e = c->transform().localEulerAngles();
        baseX_ = e.x;
        baseY_ = e.y;
    }
}

TryManager* FortuneWheelManager::tries() {
    // The search is repeated on later calls until a manager is found, then the result is kept.
    if (!tryManager) tryManager = reward::findInScenes<TryManager>();
    return tryManager.get();
}

void FortuneWheelManager::TurnWheel() {
    TryManager* t = tries();
    // A scene without a `TryManager` is treated as having no tries left.
    if (!t || t->Tries < 1) {
        if (GameObject* p = NotEnoughTries.get()) p->setActive(true);
        return;
    }
    t->OnSpin();  // the try goes even when the coins then fall short
    if (CurrentCoinsAmount < TurnCost) return;
    _currentLerpRotationTime = 0;
    _sectorsAngles.clear();
    // The angles run from 30 to 360, so the last entry stands for the sector at 0.
    for (int i = 1; i <= 12; ++i)
        _sectorsAngles.push_back(30.0f * i);
    const float angle = _sectorsAngles[static_cast<size_t>(Random::range(0, 12))];
    // The target is measured from 0, not from where the disc stands, so the stop does not depend
    // on the last turn. Index 2 picks 90, which gives -1890; that is later reduced to -90 and pays
    // 700.
    _finalAngle = -(angle + 1800);  // five full turns and the sector
    _isStarted = true;
    // `CurrentCoinsAmount` is not changed here directly; it follows when `countCoins` runs.
    setCurrentCoins(CurrentCoinsAmount - TurnCost);
    showDelta("-" + std::to_string(TurnCost));
}

void FortuneWheelManager::update() {
    // The button and the hint are refreshed before the early return below, so they follow the
    // balance while the wheel stands too.
    if (Button* b = TurnButton.get()) {
        const bool live = !_isStarted && CurrentCoinsAmount >= TurnCost;
        b->interactable = live;
        if (auto* img = b->gameObject().getComponent<Image>())
            img->color = Color{1, 1, 1, live ? 1.0f : 0.5f};
    }
    if (GameObject* hint = TurnHint.get()) hint->setActive(CurrentCoinsAmount < TurnCost);
    if (!_isStarted) return;
    _currentLerpRotationTime += Time::deltaTime();
    bool stopped = false;
    if (_currentLerpRotationTime > kTurnSeconds) {
        // Cutting the time to the full length makes the last step end exactly on `_finalAngle`,
        // however long the frame was.
        _currentLerpRotationTime = kTurnSeconds;
        _isStarted = false;
        stopped = true;
    }
    const float p = std::min(_currentLerpRotationTime / kTurnSeconds, 1.0f);
    // A smooth curve that starts and ends with zero speed: 0 gives 0, 0.5 gives 0.125 * 4 = 0.5,
    // and 1 gives 1.
    const float e = p * p * p * (6 * p * p - 15 * p + 10);
    const float angle = _startAngle + (_finalAngle - _startAngle) * e;
    if (GameObject* c = Circle.get()) c->transform().setLocalEulerAngles({baseX_, baseY_, angle});
    if (!stopped) return;
    // Drops the full turns, so the next turn starts from the same visible position and `prizeAt`
    // gets an angle within one circle. -2160 becomes zero here.
    _startAngle = std::fmod(_finalAngle, 360.0f);  // keeps the sign: 0 ... -330
    if (_startAngle == 0) _startAngle = 0;         // no "-0"
    award();
}

int FortuneWheelManager::prizeAt(float startAngle) {
    static constexpr int kPrizes[12] = {1000, 100, 300, 700, 100, 200,
                                        900,  100, 300, 500, 100, 200};
    // Each sector is 30 degrees in the negative direction, so -90 gives index 3.
    const float steps = -startAngle / 30.0f;
    const int i = static_cast<int>(std::lround(steps));
    // Rounding alone would accept any angle. -45 gives 1.5 steps, half a step from the nearest
    // index, and pays 0; positive angles and -360 fall outside the table.
    if (std::fabs(steps - static_cast<float>(i)) > 1e-3f || i < 0 || i > 11) return 0;
    return kPrizes[i];
}

void FortuneWheelManager::award() {
    const int prize = prizeAt(_startAngle);
    setCurrentCoins(saturatingAdd(CurrentCoinsAmount, prize));
    showDelta("+" + std::to_string(prize));
    // The count still excludes this spin, so an ad is asked for when it is 0, 2, 4 and so on.
    if (SpinCount % 2 == 0) {
        Log::debug("SpinCount   " + std::to_string(SpinCount));
        if (MiniGamesAds* ads = reward::findInScenes<MiniGamesAds>()) ads->ShowInterstitial();
    }
    SpinCount += 1;
}

// The wheel's coins are the purse's: what a turn costs and pays is saved with the rest.
void FortuneWheelManager::setCurrentCoins(int value) {
    if (Coins_manager* purse = Coins_manager::instance.get()) {
        purse->setCoins(value);
    } else {
        // Without a purse the new balance is only shown and kept in this object, not saved.
        countCoins(CurrentCoinsAmount, value);
    }
}

void FortuneWheelManager::showBalances(int coins, int diamonds, int gems) {
    PreviousCoinsAmount = CurrentCoinsAmount = coins;
    PreviousAmountDiamonds = CurrentAmountDiamonds = diamonds;
    PreviousAmountGems = CurrentAmountGems = gems;
    show(CurrentCoinsText.get(), coins);
    show(Diamonds.get(), diamonds);
    show(Gems.get(), gems);
}

void FortuneWheelManager::countCoins(int from, int to) {
    // Counting restarts from the real old balance, not from the number on screen. If 100 to 200 is
    // interrupted at 150 by a change to 300, the text goes on from 200.
    PreviousCoinsAmount = from;
    CurrentCoinsAmount = to;
    startRoutine(countUp(&PreviousCoinsAmount, &CurrentCoinsAmount, CurrentCoinsText.get(),
                         ++coinsGen_, &coinsGen_));
}

void FortuneWheelManager::countDiamonds(int from, int to) {
    // Diamonds have their own generation number, so this count does not end one running for coins
    // or gems.
    PreviousAmountDiamonds = from;
    CurrentAmountDiamonds = to;
    startRoutine(countUp(&PreviousAmountDiamonds, &CurrentAmountDiamonds, Diamonds.get(),
                         ++diamondsGen_, &diamondsGen_));
}

void FortuneWheelManager::countGems(int from, int to) {
    PreviousAmountGems = from;
    CurrentAmountGems = to;
    startRoutine(
        countUp(&PreviousAmountGems, &CurrentAmountGems, Gems.get(), ++gemsGen_, &gemsGen_));
}

// Half a second of whole numbers between the old and the new value, then the new one. A newer
// count of the same balance takes over from an older one.
Routine FortuneWheelManager::countUp(int* previous, const int* current, Text* label, int generation,
                                     int* gen) {
    // Held as a `Ref` and fetched again at each step, because the label may go away between
    // frames.
    Ref<Text> text = label;
    float t = 0;
    while (t < kCountSeconds) {
        if (*gen != generation) co_return;
        // The factor 2 is one over `kCountSeconds`, so the two must change together. From 100 to
        // 1000 at 0.25 s this shows 100 + 900 * 0.5 = 550.
        const double shown = *previous + static_cast<double>(*current - *previous) * 2 * t;
        show(text.get(), static_cast<int>(std::floor(shown)));
        co_await nextFrame();
        t += Time::deltaTime();
    }
    // Checked again after the last wait: an outdated run that got past here would overwrite the
    // start value of the newer count.
    if (*gen != generation) co_return;
    *previous = *current;
    show(text.get(), *current);
}

void FortuneWheelManager::showDelta(const std::string& text) {
    if (Text* d = CoinsDeltaText.get()) {
        d->text = text;
        d->gameObject().setActive(true);
    }
    startRoutine(hideDeltaLater(++deltaGen_));
}

Routine FortuneWheelManager::hideDeltaLater(int generation) {
    co_await waitSeconds(kDeltaSeconds);
    // Only the newest change may hide the text. With "-50" at 0 s and "+900" at 0.6 s, the first
    // run wakes at 1 s and leaves, and the second hides the text at 1.6 s.
    if (generation != deltaGen_) co_return;
    if (Text* d = CoinsDeltaText.get()) d->gameObject().setActive(false);
}

void FortuneWheelManager::describe(TypeBuilder<FortuneWheelManager>& t) {
    using F = FortuneWheelManager;
    t.field("NotEnoughTries", &F::NotEnoughTries)
        .field("_isStarted", &F::_isStarted)
        .field("_sectorsAngles", &F::_sectorsAngles)
        .field("_finalAngle", &F::_finalAngle)
        .field("_startAngle", &F::_startAngle)
        .field("_currentLerpRotationTime", &F::_currentLerpRotationTime)
        .field("TurnButton", &F::TurnButton)
        .field("Circle", &F::Circle)
        .field("CoinsDeltaText", &F::CoinsDeltaText)
        .field("CurrentCoinsText", &F::CurrentCoinsText)
        .field("TurnCost", &F::TurnCost)
        .field("CurrentCoinsAmount", &F::CurrentCoinsAmount)
        .field("PreviousCoinsAmount", &F::PreviousCoinsAmount)
        .field("Diamonds", &F::Diamonds)
        .field("Gems", &F::Gems)
        .field("CurrentAmountGems", &F::CurrentAmountGems)
        .field("PreviousAmountGems", &F::PreviousAmountGems)
        .field("CurrentAmountDiamonds", &F::CurrentAmountDiamonds)
        .field("PreviousAmountDiamonds", &F::PreviousAmountDiamonds)
        .field("SpinCount", &F::SpinCount)
        .field("tryManager", &F::tryManager)
        .field("TurnHint", &F::TurnHint);
    t.op("TurnWheel", &F::TurnWheel);
}

}  // namespace dig
