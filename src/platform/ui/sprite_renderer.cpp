/*
 * Computes the world quad of a sprite from its picture's pixels and lists the component's fields
 * for reflection.
 */
#include "platform/ui/sprite_renderer.h"

namespace dig {

Vec2 SpriteRenderer::size() const {
    // Guards the division below. Otherwise a 200x100 picture at 100 pixels per unit gives a quad
    // of 2 by 1.
    if (sprite.empty() || pixelsPerUnit <= 0) return {0, 0};
    return {static_cast<float>(sprite.width()) / pixelsPerUnit,
            static_cast<float>(sprite.height()) / pixelsPerUnit};
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    // Goes through setEnabled, as the enabled state belongs to the component base and is not a
    // field here.
    t.property<bool>(
         "enabled", [](SpriteRenderer& s) { return s.enabled(); },
         [](SpriteRenderer& s, const bool& on) { s.setEnabled(on); })
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace dig
