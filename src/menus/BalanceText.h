// A label that shows a balance of the saved progress ("CashPref" by default), read afresh
// every frame: PREFIX, the number, SUFFIX.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class BalanceText : public Component {
  public:
    std::string key = "CashPref";
    std::string prefix;
    std::string suffix;
    Ref<Text> label;  // empty: the label on this object

    void awake() override;
    void update() override;

    static void describe(TypeBuilder<BalanceText>& t);
};

}  // namespace dig
