/*
 * Lists the editable fields of the canvas label and the world label for reflection, each under the
 * string it is looked up by. The labels hold only data here.
 */
#include "platform/ui/text.h"

namespace dig {

void Text::describe(TypeBuilder<Text>& t) {
    t.property<bool>(
         "enabled", [](Text& x) { return x.enabled(); },
         [](Text& x, const bool& on) { x.setEnabled(on); })
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("raycastTarget", &Text::raycastTarget);
}

// Unlike Text, this one has a characterSize and calls its placement "anchor" where Text has
// "alignment".
void Text3D::describe(TypeBuilder<Text3D>& t) {
    t.property<bool>(
         "enabled", [](Text3D& x) { return x.enabled(); },
         [](Text3D& x, const bool& on) { x.setEnabled(on); })
        .field("text", &Text3D::text)
        .field("fontSize", &Text3D::fontSize)
        .field("characterSize", &Text3D::characterSize)
        .field("color", &Text3D::color)
        .field("anchor", &Text3D::anchor);
}

}  // namespace dig
