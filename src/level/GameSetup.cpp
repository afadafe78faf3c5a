// Sections: start and play | every frame | results | pause and controls |
// dialog buttons | scene-bound helpers | timed sequences | reflection
#include "level/GameSetup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "level/LevelRecords.h"
#include "level/PlayerSelection.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/app_focus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "services/CustomAnalytics.h"
#include "services/QuenzarAds.h"
#include "state/menu_flags.h"
#include "state/mission_flags.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
// A scene outside the scene list (a test level) is reloaded by its name.
void reloadThisScene() {
    const int index = SceneManager::activeBuildIndex();
    if (index >= 0)
        SceneManager::loadScene(index);
    else
        SceneManager::loadScene(SceneManager::activeSceneName());
}

void show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}
std::string levelNo() {
    return std::to_string(SettingsStore::getInt(keys::LevelOpen));
}

// A whole decimal number and nothing else ("12", "-3"); false for "", "ies1", "7a".
bool parseWhole(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    out = static_cast<int>(v);
    return true;
}

// The "000" pattern: at least three digits, zero-padded, after rounding halves to even.
std::string threeDigits(float v) {
    long n = std::lrint(v);  // the default rounding mode sends halves to the even number
    std::string digits = std::to_string(n < 0 ? -n : n);
    while (digits.size() < 3)
        digits = "0" + digits;
    return (n < 0 ? "-" : "") + digits;
}
}  // namespace

bool GameSetup::testKeyOn = false;

std::string GameSetup::timeLabel(float remaining, float limit) {
    return threeDigits(remaining) + "/" + threeDigits(limit);
}

void GameSetup::playOnce(const AudioClip& clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

// ---------------------------------------------------------------- start and play

void GameSetup::start() {
    Log::debug("Player Seecltion Count " + std::to_string(PlayerSelection::SelectCount));
    adShow = true;
    rewardedCash = 100;
    Time::setTimeScale(0);
    timePassed = maxTime;
    pauseActive = true;
    focusLossesSeen_ = AppFocus::losses();
    padsLostSeen_ = Gamepad::padsLost();
    timeUp = false;
    goalAchievedCount = 0;
    isCrashed = false;
    isLevelFinish = false;
    gameOver = false;
    isTimeCount = false;
    finishTime = -1;
    shortcutFinish_ = false;
    levelComplete = AudioClip::load("levelComplete");
    levelFail = AudioClip::load("levelFailed");
    show(missionStatementDialogue, true);
    show(pauseButton, false);
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void GameSetup::btn_Play() {
    Time::setTimeScale(1);
    show(swipeSprite, true);
    isTimeCount = true;
    Time::setTimeScale(1);
    pauseActive = false;
    timePassed = maxTime;  // the clock starts full when the player presses play
    ShowUI();
    show(missionStatementDialogue, false);
    if (QuenzarAds* ads = QuenzarAds::Instance()) {
        ads->HideBanner();
        ads->ShowSmartBanner();
    }
}

// ---------------------------------------------------------------- every frame

void GameSetup::update() {
    if (gameOver) show(missionStatementDialogue, false);
    if (testKeyOn && Input::getKey(KeyCode::S)) {  // test shortcut
        if (!isLevelFinish) shortcutFinish_ = true;
        isLevelFinish = true;
    }
    if (isTimeCount) {
        timePassed -= Time::deltaTime();
        if (timeText) timeText->text = timeLabel(timePassed, maxTime);
    }
    if (goalCountText)
        goalCountText->text =
            "[" + std::to_string(goalAchievedCount) + "/" + std::to_string(maxGoalCount) + "]";
    if (cashText) cashText->text = std::to_string(SettingsStore::getInt(keys::CashPref));
    // The back key always pauses; the player's Pause keys too, and so does the window going
    // to the background (focus lost or minimised).
    // A pad pulled out in the middle of play pauses as well.
    bool focusLost = AppFocus::losses() != focusLossesSeen_ || Gamepad::padsLost() != padsLostSeen_;
    focusLossesSeen_ = AppFocus::losses();
    padsLostSeen_ = Gamepad::padsLost();
    if ((Input::getKeyDown(KeyCode::Escape) || InputActions::down("Pause") || focusLost) &&
        !pauseActive)
        Pause();
    // Failures before success: when both hold in one frame the failure wins, and whichever
    // is handled first clears the latch for good.
    failureTest();
    successTest();
}

// ---------------------------------------------------------------- results

void GameSetup::failureTest() {
    if (!adShow) return;
    bool timeOut = timePassed <= 0 && !timeUp;
    if (!timeOut && !isCrashed && !gameOver) return;
    timeUp = true;
    adShow = false;
    playOnce(levelFail);
    Time::setTimeScale(0);
    show(pauseButton, false);
    if (isCrashed) {
        Log::debug("Crash");
        show(crashDialogue, true);
    } else if (gameOver) {
        Log::debug("GameOver");
        show(gameOverDialogue, true);
        CustomAnalytics::logLevelStarted("GamePlay_Fail_Level", levelNo());
    } else if (timePassed <= 0) {
        Log::debug("Time is Up");
        show(timeUpDialogue, true);
        CustomAnalytics::logLevelStarted("GamePlay_TimesUp_Level", levelNo());
    }
    ClearUI();
    Time::setTimeScale(0);
}

void GameSetup::successTest() {
    if (!isLevelFinish || !adShow) return;
    adShow = false;
    finishTime = maxTime - timePassed;
    GamePlayState::ExcavatorOn = false;
    if (SettingsStore::getInt(keys::LevelOpen) == 0) show(ROadCar, true);
    invoke("CarStart", 3);  // the timer and the controls keep running until then
}

void GameSetup::CarStart() {
    SettingsStore::setInt(keys::CashPref,
                          saturatingAdd(SettingsStore::getInt(keys::CashPref), rewardedCash));
    playOnce(levelComplete);
    pauseActive = true;
    show(successDialogue, true);
    CustomAnalytics::logLevelStarted("GamePlay_Success_Level", levelNo());

    const std::string scene = SceneManager::activeSceneName();
    if (SettingsStore::getInt(keys::LevelOpen) >= SettingsStore::getInt(keys::Locks))
        SettingsStore::setInt(keys::Locks, saturatingAdd(SettingsStore::getInt(keys::Locks), 1));
    raiseMissionLevelKey(scene);
    keepRecord(scene);

    // Level scenes are "level" + a number; the end of every fifth level opens the next mission.
    int sceneNumber = 0;
    if (scene.size() > 5 && parseWhole(scene.substr(5), sceneNumber)) {
        if (sceneNumber % 5 == 0) {
            Log::debug("Entered in mission pref");
            Log::debug("Mission Selected " + std::to_string(MissionSelectionState::MissionSelect));
            const int next = saturatingAdd(MissionSelectionState::MissionSelect, 1);
            if (SettingsStore::getInt(keys::MissionOpen) < next)
                SettingsStore::setInt(keys::MissionOpen, next);
        }
    }
    Time::setTimeScale(0);
    ClearUI();
}

// The level pickers of missions 2 to 5 open their levels by their own keys; winning one of
// their levels opens the next one there (the pickers clamp the key to their level count).
void GameSetup::raiseMissionLevelKey(const std::string& scene) {
    const char* key = nullptr;
    int place = 0, n = 0;
    if (scene.rfind("level", 0) == 0 && parseWhole(scene.substr(5), n) && n >= 6 && n <= 20) {
        key = n <= 10 ? keys::Mission2 : n <= 15 ? keys::Mission3 : keys::Mission4;
        place = (n - 6) % 5 + 1;
    } else if (scene.rfind("Enemies", 0) == 0 && parseWhole(scene.substr(7), n) && n >= 1 &&
               n <= 4) {
        key = keys::Enemy1;
        place = n;
    }
    if (key && SettingsStore::getInt(key) < place + 1) SettingsStore::setInt(key, place + 1);
}

// The finish time against the level's best and its medal times. A success forced with the
// test key (S, which is also the keyboard's reverse) is no play of the level: it keeps
// nothing and the dialog says so.
void GameSetup::keepRecord(const std::string& scene) {
    // Mission scripts that pay at once (the stone yards) come here without the success test.
    if (finishTime < 0) finishTime = maxTime - timePassed;
    auto say = [](const Ref<Text>& t, const std::string& line) {
        if (t) t->text = line;
    };
    if (shortcutFinish_) {
        say(recordText, "Test finish: no time kept");
        say(recordMedalText, "");
        records::showMedal(recordMedal.get(), records::Medal::None);
        return;
    }
    const std::string level = records::levelName(scene, SettingsStore::getInt(keys::LevelOpen));
    const records::MedalTimes times =
        records::medalTimes(goldTime, silverTime, bronzeTime, maxTime);
    const records::Outcome o = records::submit(level, finishTime, times);
    const std::string time = records::clockText(o.timeMs);
    Log::debug("Finish time " + time + " on " + level + (o.newBest ? ", a new best" : ""));
    records::showMedal(recordMedal.get(), o.earned);
    if (!o.newBest)
        say(recordText, "TIME " + time + "   BEST " + records::clockText(o.after.bestMs));
    else if (o.before.bestMs > 0)
        say(recordText, "NEW BEST " + time + "   WAS " + records::clockText(o.before.bestMs));
    else
        say(recordText, "NEW BEST " + time);
    // The medal of this finish and the time that wins the next one up.
    auto within = [](float seconds) {
        return records::clockText(static_cast<int>(std::lround(seconds * 1000)));
    };
    switch (o.earned) {
        case records::Medal::Gold:
            say(recordMedalText, "GOLD MEDAL");
            break;
        case records::Medal::Silver:
            say(recordMedalText, "SILVER MEDAL - gold within " + within(times.gold));
            break;
        case records::Medal::Bronze:
            say(recordMedalText, "BRONZE MEDAL - silver within " + within(times.silver));
            break;
        default:
            say(recordMedalText, "No medal - bronze within " + within(times.bronze));
    }
}

// ---------------------------------------------------------------- pause and controls

void GameSetup::Pause() {
    CustomAnalytics::logLevelStarted("GamePlay_Pause_Level", levelNo());
    playOnce(buttonSound);
    ClearUI();
    pauseActive = true;
    show(pauseDialogue, true);
    Time::setTimeScale(0);
}

void GameSetup::Resume() {
    Time::setTimeScale(1);
    playOnce(buttonSound);
    ShowUI();
    pauseActive = false;
    show(pauseDialogue, false);
}

void GameSetup::ShowUI() {
    show(gamePlayBar, true);
    if (Component* aim = gameObject().getComponent("TouchScreenController")) aim->setEnabled(true);
    for (auto& o : GamePlayObjects)
        show(o, true);
    // The arm panel comes back when its mission uses it, or when it was up as the UI was
    // cleared (the stone levels show it without that flag; a pause must not take it away).
    if (GamePlayState::ExcavatorOn || armPanelWasShown_) show(ExcavatorControl, true);
    armPanelWasShown_ = false;
}

void GameSetup::ClearUI() {
    show(gamePlayBar, false);
    if (Component* aim = gameObject().getComponent("TouchScreenController")) aim->setEnabled(false);
    for (auto& o : GamePlayObjects)
        show(o, false);
    if (ExcavatorControl && ExcavatorControl->activeSelf()) armPanelWasShown_ = true;
    show(ExcavatorControl, false);
}

// ---------------------------------------------------------------- dialog buttons

void GameSetup::btn_main() {
    CustomAnalytics::logLevelStarted("GamePlay_MainMenu_Level", levelNo());
    playOnce(buttonSound);
    Log::debug("level4");
    SceneManager::loadScene(2);
}

void GameSetup::btn_next() {
    CustomAnalytics::logLevelStarted("GamePlay_MainMenu_Level", levelNo());
    Time::setTimeScale(1);
    playOnce(buttonSound);
    SettingsStore::setInt(keys::LevelOpen,
                          saturatingAdd(SettingsStore::getInt(keys::LevelOpen), 1));
    SceneManager::loadScene("LevelSelection");
}

void GameSetup::btn_restart() {
    CustomAnalytics::logLevelStarted("GamePlay_Restart_Level", levelNo());
    Time::setTimeScale(1);
    playOnce(buttonSound);
    reloadThisScene();
}

void GameSetup::ChangeScene(int sceneNo) {
    playOnce(buttonSound);
    SceneManager::loadScene(sceneNo);
}

// ---------------------------------------------------------------- scene-bound helpers

void GameSetup::CoinsDeduction(int coinsDeduction) {
    SettingsStore::setInt(keys::CashPref,
                          saturatingSub(SettingsStore::getInt(keys::CashPref), coinsDeduction));
}

void GameSetup::HealthIncrement(int health) {
    GameObject* tank = GameObject::find("PlayerTank");
    Component* hp = tank ? tank->getComponent("PlayerHealth") : nullptr;
    const FieldInfo* f = hp && hp->type() ? hp->type()->findField("currentHealth") : nullptr;
    if (!f) {
        Log::error("HealthIncrement: no PlayerTank with a PlayerHealth in this scene");
        return;
    }
    // The health is held between 0 and the tank's maximum, as the tank itself holds it.
    float current = 0, most = 100;
    f->get(*hp).toFloat(current);
    if (const FieldInfo* m = hp->type()->findField("maxHealth")) m->get(*hp).toFloat(most);
    f->set(*hp, std::clamp(current + static_cast<float>(health), 0.0f, std::max(most, 0.0f)));
}

void GameSetup::feedback() {
    playOnce(buttonSound);
}

// ---------------------------------------------------------------- timed sequences

Routine GameSetup::LevelDelay(float time) {
    co_await waitSeconds(time);
    show(swipeSprite, false);
}

Routine GameSetup::FinishDelay(float time) {
    Log::debug("Finish");
    co_await waitSeconds(time);
    isLevelFinish = true;
}

Routine GameSetup::GameOverDelay(float time) {
    co_await waitSeconds(time);
    gameOver = true;
}

Routine GameSetup::InstructionDelay(float time) {
    co_await waitSeconds(time);
    if (instructionText) instructionText->text = "";
    show(levelInstruction, false);
}

// ---------------------------------------------------------------- reflection

void GameSetup::describe(TypeBuilder<GameSetup>& t) {
    t.field("gamePlayBar", &GameSetup::gamePlayBar);
    t.field("ExcavatorControl", &GameSetup::ExcavatorControl);
    t.field("ROadCar", &GameSetup::ROadCar);
    t.field("successDialogue", &GameSetup::successDialogue);
    t.field("timeUpDialogue", &GameSetup::timeUpDialogue);
    t.field("missionStatementDialogue", &GameSetup::missionStatementDialogue);
    t.field("pauseButton", &GameSetup::pauseButton);
    t.field("pauseDialogue", &GameSetup::pauseDialogue);
    t.field("crashDialogue", &GameSetup::crashDialogue);
    t.field("gameOverDialogue", &GameSetup::gameOverDialogue);
    t.field("GamePlayObjects", &GameSetup::GamePlayObjects);
    t.field("goalCountText", &GameSetup::goalCountText);
    t.field("cashText", &GameSetup::cashText);
    t.field("timeText", &GameSetup::timeText);
    t.field("maxTime", &GameSetup::maxTime);
    t.field("timePassed", &GameSetup::timePassed);
    t.field("timeUp", &GameSetup::timeUp);
    t.field("maxGoalCount", &GameSetup::maxGoalCount);
    t.field("rewardedCash", &GameSetup::rewardedCash);
    t.field("audioSource", &GameSetup::audioSource);
    t.field("buttonSound", &GameSetup::buttonSound);
    t.field("swipeSprite", &GameSetup::swipeSprite);
    t.field("isTimeCount", &GameSetup::isTimeCount);
    t.field("levelComplete", &GameSetup::levelComplete);
    t.field("levelFail", &GameSetup::levelFail);
    t.field("instructionText", &GameSetup::instructionText);
    t.field("levelInstruction", &GameSetup::levelInstruction);
    t.field("goldTime", &GameSetup::goldTime);
    t.field("silverTime", &GameSetup::silverTime);
    t.field("bronzeTime", &GameSetup::bronzeTime);
    t.field("recordText", &GameSetup::recordText);
    t.field("recordMedalText", &GameSetup::recordMedalText);
    t.field("recordMedal", &GameSetup::recordMedal);
    t.field("finishTime", &GameSetup::finishTime);
    t.op("btn_Play", &GameSetup::btn_Play);
    t.op("Pause", &GameSetup::Pause);
    t.op("Resume", &GameSetup::Resume);
    t.op("CarStart", &GameSetup::CarStart);
    t.op("ShowUI", &GameSetup::ShowUI);
    t.op("ClearUI", &GameSetup::ClearUI);
    t.op("btn_main", &GameSetup::btn_main);
    t.op("btn_next", &GameSetup::btn_next);
    t.op("btn_restart", &GameSetup::btn_restart);
    t.op("ChangeScene", &GameSetup::ChangeScene);
    t.op("CoinsDeduction", &GameSetup::CoinsDeduction);
    t.op("HealthIncrement", &GameSetup::HealthIncrement);
    t.op("feedback", &GameSetup::feedback);
    t.op("LevelDelay", &GameSetup::LevelDelay);
    t.op("FinishDelay", &GameSetup::FinishDelay);
    t.op("GameOverDelay", &GameSetup::GameOverDelay);
    t.op("InstructionDelay", &GameSetup::InstructionDelay);
}

}  // namespace dig
