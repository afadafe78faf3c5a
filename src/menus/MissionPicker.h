// What the level pickers of missions 2 to 5 share (MissionTwoSelection ... MissionFifthSelection):
// each holds its own progress key between 1 and its level count (written back on start),
// unlocks that many level buttons every frame, and loads its levels by their fixed scene
// names. A level whose scene is not in the scene list yet keeps its button locked, shows the
// button's "ComingSoon" child and is never loaded. A gameplay scene ("level16") is entered
// through the intro: the picker sets LevelSelection.LevelSelect to its number and loads
// "Intro", which loads the level at the end of the mission's intro animation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class MissionPicker : public Component {
  public:
    Ref<GameObject> loading;
    AudioClip buttonSound;
    int levelOpen = 0;                           // unlocked levels, from the picker's key
    std::vector<Ref<GameObject>> levelsContent;  // level buttons; first child: the lock icon

    // The fixed part of each picker.
    struct Setup {
        const char* key;        // its progress key
        int levelCount;         // its levels, and the highest value of the key
        const char* startLog;   // the start line, followed by the key's value
        const char* scenes[5];  // the level scenes, in button order
        int backPosition;       // the build position that OnBtnBack loads
        // Optional: a scene the player goes through first (the combat picker's tank shop),
        // with the chosen level's place (1 ...) left in `chosenLevel` for what comes after.
        const char* via = nullptr;
        int* chosenLevel = nullptr;
    };
    const Setup& setup() const { return setup_; }

    void start() override;
    void update() override;

    void OnBtnBack();
    void OnLoading();
    void OnBtnLevel1() { openLevel(0); }
    void OnBtnLevel2() { openLevel(1); }
    void OnBtnLevel3() { openLevel(2); }
    void OnBtnLevel4() { openLevel(3); }
    void OnBtnLevel5() { openLevel(4); }

    // Whether level INDEX (0-based) has a scene in the scene list.
    bool levelBuilt(int index) const;

    // The intro scene that a mission's gameplay scenes ("level" + a number) are entered
    // through when the build has it; the combat scenes are entered directly.
    static constexpr const char* kIntroScene = "Intro";
    // The number of a gameplay scene name: "level16" -> 16; false for any other name.
    static bool gameplayNumber(const std::string& scene, int& out);

  protected:
    explicit MissionPicker(const Setup& s) : setup_(s) {}

    // The fields and operations of every picker, for the describe of each kind.
    template <class T>
    static void describePicker(TypeBuilder<T>& t) {
        t.field("loading", static_cast<Ref<GameObject> T::*>(&T::loading))
            .field("buttonSound", static_cast<AudioClip T::*>(&T::buttonSound))
            .field("levelOpen", static_cast<int T::*>(&T::levelOpen))
            .field("levelsContent",
                   static_cast<std::vector<Ref<GameObject>> T::*>(&T::levelsContent));
        t.op("OnBtnBack", static_cast<void (T::*)()>(&T::OnBtnBack))
            .op("OnLoading", static_cast<void (T::*)()>(&T::OnLoading))
            .op("OnBtnLevel1", static_cast<void (T::*)()>(&T::OnBtnLevel1))
            .op("OnBtnLevel2", static_cast<void (T::*)()>(&T::OnBtnLevel2))
            .op("OnBtnLevel3", static_cast<void (T::*)()>(&T::OnBtnLevel3))
            .op("OnBtnLevel4", static_cast<void (T::*)()>(&T::OnBtnLevel4));
        if (T::kSetup.levelCount >= 5)
            t.op("OnBtnLevel5", static_cast<void (T::*)()>(&T::OnBtnLevel5));
    }

  private:
    void click();
    void openLevel(int index);
    void showButtons();
    Setup setup_;
};

}  // namespace dig
