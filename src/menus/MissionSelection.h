// The mission selection: one button per mission, the first "MissionOpen" of them unlocked
// (the key is held between 1 and 4 and written back on entry). A mission button records its
// mission in `MissionSelect` and opens the level selection, which shows that mission's level
// picker. The chosen mission (state/menu_flags.h) outlives the screen: the level frame unlocks
// the next mission from it and the cutscenes pick their story with it.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/menu_flags.h"

namespace dig {

class MissionSelection : public Component, public MissionSelectionState {
  public:
    AudioClip buttonSound;
    Ref<GameObject> confirmation;  // the unlock-all-modes confirmation
    Ref<GameObject> loading;
    Ref<GameObject> bg;
    Ref<GameObject> scroll;
    Ref<GameObject> btns;
    std::vector<Ref<GameObject>> levelsContent;  // mission buttons; first child: the lock icon
    int levelOpen = 0;                           // unlocked missions, from "MissionOpen"

    static constexpr int kMissionCount = 4;  // the missions that "MissionOpen" counts

    void awake() override;
    void start() override;
    void update() override;

    void ChangeScene(std::string levelName);
    void confirm();
    void No();
    void unlockAllModes();
    void OnBtnBack();
    void OnLoading();
    Routine Loading(float timeDelay);

    // The number after the seven letters of "Mission": "Mission3" -> 3; false when the rest is
    // not a whole decimal number.
    static bool missionNumber(const std::string& levelName, int& out);

    static void describe(TypeBuilder<MissionSelection>& t);

  private:
    void click();
};

}  // namespace dig
