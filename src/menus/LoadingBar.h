// The bar of a loading panel: from empty when the panel is shown to full after `seconds` of
// game time (the wait before the next scene). Its image is made a left-to-right Filled one.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Image;

class LoadingBar : public Component {
  public:
    float seconds = 10;
    Ref<Image> fill;  // empty: the image on this object

    void onEnable() override;
    void update() override;

    static void describe(TypeBuilder<LoadingBar>& t);

  private:
    float elapsed_ = 0;
};

}  // namespace dig
