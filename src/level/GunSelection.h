// The gun shop of the combat levels: five guns on their stands, picked by tapping them (a ray
// from `UIcamera` through the pointer). Guns 1 to 3 are free; guns 4 and 5 show their lock
// picture until the coins reach their price, then their buy marker ("buyGun4": 100 coins,
// "buyGun5": 300), and once bought ("Gun4" / "Gun5" 1) they can be picked. A pick stores the
// gun in "TankSelected" (0 ... 4), shows the loading screen and 2 s later loads the combat
// level chosen in the picker. The back button (a 3D object too) and the back key go to the
// scene before this one, the tank shop.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class AudioSource;
class Camera;

class GunSelection : public Component {
  public:
    Ref<GameObject> backBtn;
    Ref<GameObject> gun4;
    Ref<GameObject> gun5;
    Ref<GameObject> gun4Buy;
    Ref<GameObject> gun5Buy;
    Ref<Camera> UIcamera;
    Ref<AudioSource> audioSource;
    Ref<GameObject> loadingScreen;
    AudioClip bsound;
    float loadingTime = 2;  // seconds of the loading screen before the level

    void start() override;
    void update() override;

    // Loads the combat level chosen in the picker ("Enemies1" when none was).
    void LoadCombatLevel();
    // What a press of the pointer on that object does.
    void Tap(GameObject* hit);

    static void describe(TypeBuilder<GunSelection>& t);

  private:
    void goBack();
    bool loading_ = false;
};

}  // namespace dig
