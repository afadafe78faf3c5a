// The level controller: the frame of every level scene, on the scene object "MainCamera".
// It holds the level frozen behind the mission statement until play, counts the time limit
// down, shows the time, goal and coin texts, pauses and resumes, and turns the first result
// the mission scripts report through the shared flags into its dialog: crash, game over,
// time up, or success (which pays, unlocks and reports).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/level_flags.h"

namespace dig {

class AudioSource;
class Text;
class Text3D;

// Its shared flags (`isLevelFinish`, `gameOver`, ...) are in state/level_flags.h; its start
// sets them back for each play of a level.
class GameSetup : public Component, public GameSetupState {
  public:
    // The test key that wins a level at once (S held). S is also the keyboard's reverse, so a
    // player would win every level by backing up: the key works only in scenario runs (the
    // game's tests), never in a player's game.
    static bool testKeyOn;

    Ref<GameObject> gamePlayBar;
    Ref<GameObject> ExcavatorControl;
    Ref<GameObject> ROadCar;
    Ref<GameObject> successDialogue;
    Ref<GameObject> timeUpDialogue;
    Ref<GameObject> missionStatementDialogue;
    Ref<GameObject> pauseButton;
    Ref<GameObject> pauseDialogue;
    Ref<GameObject> crashDialogue;
    Ref<GameObject> gameOverDialogue;
    std::vector<Ref<GameObject>> GamePlayObjects;
    Ref<Text3D> goalCountText;  // optional
    Ref<Text> cashText;
    Ref<Text> timeText;
    float maxTime = 0;
    float timePassed = 0;  // time left
    bool timeUp = false;   // a failure has been shown
    int maxGoalCount = 0;
    int rewardedCash = 0;
    Ref<AudioSource> audioSource;
    AudioClip buttonSound;
    Ref<GameObject> swipeSprite;  // optional
    bool isTimeCount = false;
    AudioClip levelComplete;
    AudioClip levelFail;
    Ref<Text> instructionText;
    Ref<GameObject> levelInstruction;
    // Medals: the finish times that win gold, silver and bronze (0: a share of maxTime, see
    // level/LevelRecords.h), and the success dialog's record line and medal picture.
    float goldTime = 0;
    float silverTime = 0;
    float bronzeTime = 0;
    Ref<Text> recordText;         // optional: the time and the best
    Ref<Text> recordMedalText;    // optional: the medal and the time that wins the next one
    Ref<GameObject> recordMedal;  // optional: the medal picture
    float finishTime = -1;        // seconds from PLAY to the success; -1 before one

    void start() override;
    void update() override;

    void btn_Play();
    void Pause();
    void Resume();
    void CarStart();
    void ShowUI();
    void ClearUI();
    void btn_main();
    void btn_next();
    void btn_restart();
    void ChangeScene(int sceneNo);
    void CoinsDeduction(int coinsDeduction);
    void HealthIncrement(int health);
    void feedback();
    Routine LevelDelay(float time);
    Routine FinishDelay(float time);
    Routine GameOverDelay(float time);
    Routine InstructionDelay(float time);

    // "060/120": whole seconds, halves to the even number, at least three digits.
    static std::string timeLabel(float remaining, float limit);

    static void describe(TypeBuilder<GameSetup>& t);

  private:
    long focusLossesSeen_ = 0;       // AppFocus::losses() when last looked at
    long padsLostSeen_ = 0;          // Gamepad::padsLost() likewise
    bool armPanelWasShown_ = false;  // the arm panel was up when the UI was last cleared
    void playOnce(const AudioClip& clip);
    void failureTest();
    void successTest();
    void raiseMissionLevelKey(const std::string& scene);
    void keepRecord(const std::string& scene);
    bool shortcutFinish_ = false;  // the success came from the S test key
};

}  // namespace dig
