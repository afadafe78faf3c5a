// The vehicle shop before a level: one machine on the turntable at a time, left and right to
// browse (held at the ends, no wrap), free / bought / a price in coins ("CashPref"), buying
// with the ownership keys "Tank1Buy" ... "Tank3Buy", and SELECT, which loads the level. The
// chosen machine (`SelectCount`, state/level_flags.h) is what the level places and follows.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/level_flags.h"

namespace dig {

class AudioSource;
class Text;

class PlayerSelection : public Component, public PlayerSelectionState {
  public:
    int maxSelectCount = 2;  // index of the last machine
    Ref<GameObject> leftBtn;
    Ref<GameObject> rightBtn;
    Ref<AudioSource> audioSource;  // taken from the own object on start when present
    AudioClip buttonSound;
    std::vector<Ref<GameObject>> Players;  // one display object per machine
    Ref<GameObject> BuyBtn;
    Ref<GameObject> SelectBtn;
    Ref<Text> buyText;    // price or ownership
    Ref<Text> coins;      // the balance
    Ref<Text> shortfall;  // optional: how many coins a machine out of reach still needs
    std::vector<Ref<GameObject>> infos;  // optional: one panel per machine, shown with it
    Ref<GameObject> turntable;           // optional: turned about y under the shown machine
    float turnSpeed = 18;                // degrees per second of the turntable

    void start() override;
    void update() override;

    void SelectionBtn(const std::string& direction);
    void BuyButton();
    void ActivateObject(GameObject* obj);
    void DeactivateObject(GameObject* obj);
    void ChangeScene(int levelno);

    static void describe(TypeBuilder<PlayerSelection>& t);

  private:
    void playClick();
};

}  // namespace dig
