// The short loading overlay in front of the reward scene's interstitials: the panel comes up
// over everything, the interstitial is asked for 2.5 s later, and half a second after that
// the panel goes again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class MiniGamesAds : public Component {
  public:
    Ref<GameObject> loadingPanal;  // on a canvas of its own, with this component

    static constexpr int kShownOrder = 100;
    static constexpr int kHiddenOrder = -1;

    void start() override;
    void ShowInterstitial();

    static void describe(TypeBuilder<MiniGamesAds>& t);

  private:
    Routine overlay();
    void setOrder(int order);
};

}  // namespace dig
