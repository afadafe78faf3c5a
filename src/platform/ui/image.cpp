/*
 * Keeps the fill amount within 0 to 1 and exposes the image's fields to reflection.
 */
#include "platform/ui/image.h"

#include <cmath>

namespace dig {

void Image::setFillAmount(float v) {
    // NaN fails both comparisons below and would be stored as it is, so it becomes 0 first.
    if (std::isnan(v)) v = 0;
    fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void Image::describe(TypeBuilder<Image>& t) {
    // fillAmount is a property with a setter, so a reflected 1.5 is stored as 1.
    t.property<bool>(
         "enabled", [](Image& i) { return i.enabled(); },
         [](Image& i, const bool& on) { i.setEnabled(on); })
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget)
        .property<float>(
            "fillAmount", [](Image& i) { return i.fillAmount(); },
            [](Image& i, const float& v) { i.setFillAmount(v); });
}

}  // namespace dig
