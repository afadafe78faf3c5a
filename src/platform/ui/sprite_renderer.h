// A flat picture in the world (lock icons on 3D shop items, backgrounds of 2D scenes): a
// sprite by name drawn as a quad facing the object's -z, sized by the picture's pixels over
// pixelsPerUnit, tinted by a colour.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/texture.h"

namespace dig {

class SpriteRenderer : public Component {
  public:
    Texture sprite;
    Color color{1, 1, 1, 1};
    float pixelsPerUnit = 100;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The quad's size in the object's units (before its scale); zero without a sprite.
    Vec2 size() const;

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace dig
