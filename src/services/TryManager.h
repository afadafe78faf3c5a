// The tries of the reward scene: `IntialTries` on every visit, one less a second after a spin
// starts (two starts within that second cost one), all back with a free turn.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class TryManager : public Component {
  public:
    int Tries = 0;
    int IntialTries = 3;
    Ref<Text> TriesText;  // "TRIES LEFT: 2", when wired

    void start() override;
    void update() override;

    void OnSpin();
    void BoolTrue();
    void ResetTries();

    static void describe(TypeBuilder<TryManager>& t);

  private:
    bool once = true;  // a try may be consumed
};

}  // namespace dig
