// The win of a combat level: every enemy (an `EnemyHealth` on an object tagged `enemyTag`)
// destroyed while the player's tank still lives. Then the in-play controls go and the level
// controller is told the level is done (it pays 3 s later). The goal sign counts the enemies
// destroyed; `statusText` (optional) says how many are left.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class EnemyHealth;
class Text;

class CombatGoal : public Component {
  public:
    std::string enemyTag = "Enemy";
    Ref<Text> statusText;
    int enemyCount = 0;
    int destroyedCount = 0;
    bool finished = false;

    void start() override;
    void update() override;

    static void describe(TypeBuilder<CombatGoal>& t);

  private:
    std::vector<Ref<EnemyHealth>> enemies_;
};

}  // namespace dig
