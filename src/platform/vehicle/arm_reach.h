// The arm's reach in its own vertical plane, for the arm assist: the boom, stick and tool
// pins and the tool's tip measured in the frame the boom hangs in (the swing), as 2D points
// (forward z, up y) with every joint at angle 0. Each joint turns its part and everything
// beyond it about the frame's right axis; a positive angle turns forward towards up.
//
//   tip(b, s, t) = p0 + R(b) v1 + R(b + s) v2 + R(b + s + t) v3
//
// `solve` finds joint angles that put the tip on a target with the tool held at an attitude
// (b + s + t, the tool's pitch in the frame), within the joints' limits: of the two ways the
// stick can fold it takes the one within the limits nearest the current pose. Where the tool's
// limits or the target call for it, the attitude gives way (the nearest one that reaches);
// when nothing reaches, the angles stop at their limits where the tip comes nearest.
#pragma once

#include "platform/engine/math.h"

namespace dig {

struct ArmReach {
    Vec2 p0, v1, v2, v3;  // the boom pin; pin to pin; stick pin to tool pin; tool pin to tip

    struct Angles {
        float boom = 0, stick = 0, tool = 0;
    };
    struct Limits {
        float boomMin, boomMax, stickMin, stickMax, toolMin, toolMax;
    };
    struct Result {
        Angles angles;
        bool reached = false;  // the tip is on the target with the attitude asked for
    };

    Vec2 tip(const Angles& a) const;
    Result solve(Vec2 target, float attitude, const Angles& current, const Limits& lim) const;

  private:
    bool pose(Vec2 target, float attitude, const Angles& current, const Limits& lim, Angles& out,
              Angles* nearest, float* nearestMiss) const;
};

}  // namespace dig
