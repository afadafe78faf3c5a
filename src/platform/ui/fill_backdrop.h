// The backdrop of a progress bar that is only there while the bar means something: the image
// on this object is drawn while `fill` is shown and holds some progress, and left out while
// the bar is hidden or empty (a drive to a point does not need an empty bar on the screen).
// Its children stay: the fill itself is usually one of them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Image;

class FillBackdrop : public Component {
  public:
    Ref<Image> fill;

    void start() override { follow(); }
    void lateUpdate() override { follow(); }

    static void describe(TypeBuilder<FillBackdrop>& t);

  private:
    void follow();
};

}  // namespace dig
