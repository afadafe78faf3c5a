// The tank shop of the combat levels, the vehicle shop's twin: one tank at a time on the
// turntable, left and right to browse (held at the ends), free / bought / a price in coins,
// buying with the ownership keys "Tank1Buy" ... "Tank3Buy" (shared with the vehicle shop: a
// machine bought in one is bought in the other), and SELECT, which goes on to the gun shop.
// The chosen tank is `TankSelectCount` (state/level_flags.h), which the level's tank reads.
// Its own coin label is left alone (the screen shows the balance with `BalanceText`), and the
// second tank's price reads "PRICE: 1000".
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/level_flags.h"

namespace dig {

class AudioSource;
class Text;

class TankSelection : public Component, public TankSelectionState {
  public:
    int maxSelectCount = 2;
    Ref<GameObject> leftBtn;
    Ref<GameObject> rightBtn;
    Ref<AudioSource> audioSource;
    AudioClip buttonSound;
    std::vector<Ref<GameObject>> Guns;  // one display object per tank
    Ref<GameObject> BuyBtn;
    Ref<GameObject> SelectBtn;
    Ref<Text> buyText;
    Ref<Text> coins;                     // not written by this screen
    Ref<Text> shortfall;                 // optional: the coins a tank out of reach still needs
    std::vector<Ref<GameObject>> infos;  // optional: one panel per tank
    Ref<GameObject> turntable;           // optional: turned about y under the shown tank
    float turnSpeed = 18;

    void start() override;
    void update() override;

    void SelectionBtn(const std::string& direction);
    void BuyButton();
    void ActivateObject(GameObject* obj);
    void DeactivateObject(GameObject* obj);
    void ChangeScene(int levelno);
    // Click sound, then the scene of that name (the gun shop, the level selection), so the
    // shop does not depend on where the scenes stand in the list.
    void OpenScene(const std::string& scene);

    static void describe(TypeBuilder<TankSelection>& t);

  private:
    void playClick();
};

}  // namespace dig
