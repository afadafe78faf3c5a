// While a privacy screen is shown no banner and no icon ad cover it: shown, it hides the
// banner and the icon ad; hidden again, it brings back the smart banner and the icon ad.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class PrivacyPolicyAd : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<PrivacyPolicyAd>& t);
};

}  // namespace dig
