// A "coming soon" badge on a menu button: shown while none of the button's scenes is in the
// scene list yet, hidden as soon as one is.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ComingSoonBadge : public Component {
  public:
    std::vector<std::string> scenes;
    Ref<GameObject> badge;

    void awake() override;

    static void describe(TypeBuilder<ComingSoonBadge>& t);
};

}  // namespace dig
