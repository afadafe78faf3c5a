// A picture on a canvas: a sprite by name (packaged or generated, see texture.h; a plain
// colour when none), tinted by a colour. A Filled image shows the part given by fillAmount,
// held between 0 and 1 (a larger value reads 1, a negative one 0), horizontally, vertically
// or radially from fillOrigin. Disabling the component hides the picture (children stay).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/ui_enums.h"

namespace dig {

class Image : public Component {
  public:
    std::string sprite;  // empty: a plain colour rectangle
    Color color{1, 1, 1, 1};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;  // takes the pointer (blocks what is under it)

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);

    static void describe(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

}  // namespace dig
