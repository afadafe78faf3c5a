// A pin of the matching wheel. Two pins stand over the wheel; once it stands each reports the
// sector it meets to the purse (`string1` on the first pin, `string2` on the second), and a
// second later the purse judges the pair (Coins_manager.compare).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "services/sector_probe.h"

namespace dig {

class PrioritiesWheel : public Component {
  public:
    bool string1 = true;  // the first pin (false: the second)

    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    void Report(std::string tag);  // as the pin does when it meets a sector

    static void describe(TypeBuilder<PrioritiesWheel>& t);

  private:
    SectorProbe probe_;
};

}  // namespace dig
