// Shatters its object's model: DivideMesh turns every triangle of the mesh into a flying piece
// of its own ("Tri0", "Tri1", ...) with a box collider and a rigid body, thrown outwards from
// the object's centre, spinning about its up axis, free of gravity, and gone after 2 s of game
// time. The object itself stays as it is; the caller hides it (the rock levels show a hidden
// copy of the rock, switch its renderer off and call this).
//
// Our models carry one sub-mesh with per-vertex colours, so the whole mesh is sub-mesh 0 and
// its colours ride along with each corner; each piece is drawn with the object's renderer
// settings (colour, light, shadows).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ExplodeMesh : public Component {
  public:
    Ref<GameObject> obj;  // wired in some scenes, not needed by the burst

    static constexpr float kPieceLifeTime = 2;
    static constexpr float kBlastStrength = 100;
    static constexpr float kBlastRadius = 100;

    void DivideMesh();

    static void describe(TypeBuilder<ExplodeMesh>& t);
};

}  // namespace dig
