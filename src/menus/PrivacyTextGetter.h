// Loads the privacy text into `privacy_Content` and the splash picture into `G_loadingsplash`,
// when a scene binds `onloadprivacycontent` (no script calls it).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/menu_flags.h"

namespace dig {

// Its shared flag `privacy_Content`: state/menu_flags.h.
class PrivacyTextGetter : public Component, public PrivacyTextGetterState {
  public:
    std::string filePath;
    std::string imagePath;
    Ref<GameObject> G_loadingsplash;

    void onloadprivacycontent();

    static void describe(TypeBuilder<PrivacyTextGetter>& t);
};

}  // namespace dig
