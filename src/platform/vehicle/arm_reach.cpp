#include "platform/vehicle/arm_reach.h"

#include <algorithm>
#include <cmath>

namespace dig {

namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;

Vec2 turn(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
float heading(Vec2 v) {
    return std::atan2(v.y, v.x) / kDeg;
}
// The same direction as `a`, within half a turn of `near`.
float wrapNear(float a, float near) {
    while (a - near > 180)
        a -= 360;
    while (a - near < -180)
        a += 360;
    return a;
}
bool within(float v, float lo, float hi) {
    constexpr float eps = 1e-3f;
    return v >= lo - eps && v <= hi + eps;
}

}  // namespace

Vec2 ArmReach::tip(const Angles& a) const {
    return p0 + turn(v1, a.boom) + turn(v2, a.boom + a.stick) + turn(v3, a.boom + a.stick + a.tool);
}

// The pose that puts the tip on the target with the tool at `attitude` (or at its limit where
// the attitude asks for more), on the fold within the limits nearest the current pose; false
// when neither fold reaches within the limits. `nearest` gets the fold's pose held at the
// limits that comes nearest the target.
bool ArmReach::pose(Vec2 target, float attitude, const Angles& current, const Limits& lim,
                    Angles& out, Angles* nearest, float* nearestMiss) const {
    const float l1 = length(v1), l2 = length(v2);
    bool found = false;
    float bestMove = 1e30f;
    for (float side : {1.0f, -1.0f}) {
        float att = attitude;
        Angles a;
        bool inReach = false;
        for (int pass = 0; pass < 4; ++pass) {
            // Where the tool pin must be for the tip to be on the target at this attitude.
            const Vec2 wrist = target - turn(v3, att);
            const Vec2 d = wrist - p0;
            const float dist = std::max(length(d), 1e-4f);
            inReach = dist <= l1 + l2 && dist >= std::fabs(l1 - l2);
            const float r = std::clamp(dist, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
            const float cosA = std::clamp((l1 * l1 + r * r - l2 * l2) / (2 * l1 * r), -1.f, 1.f);
            const float dir1 = heading(d) + side * std::acos(cosA) / kDeg;  // pin to pin
            const Vec2 elbow = p0 + turn({l1, 0}, dir1);
            const float dir2 = heading(wrist - elbow);
            a.boom = wrapNear(dir1 - heading(v1), current.boom);
            a.stick = wrapNear(dir2 - dir1 - (heading(v2) - heading(v1)), current.stick);
            a.tool = wrapNear(att - a.boom - a.stick, current.tool);
            const float tool = std::clamp(a.tool, lim.toolMin, lim.toolMax);
            if (std::fabs(tool - a.tool) < 1e-3f) break;
            att = a.boom + a.stick + tool;
        }
        const bool valid = inReach && within(a.boom, lim.boomMin, lim.boomMax) &&
                           within(a.stick, lim.stickMin, lim.stickMax) &&
                           within(a.tool, lim.toolMin, lim.toolMax);
        if (valid) {
            const float move =
                std::fabs(a.boom - current.boom) + std::fabs(a.stick - current.stick);
            if (move < bestMove) {
                bestMove = move;
                out = a;
                found = true;
            }
        } else if (nearest) {
            Angles held{std::clamp(a.boom, lim.boomMin, lim.boomMax),
                        std::clamp(a.stick, lim.stickMin, lim.stickMax), 0};
            held.tool = std::clamp(attitude - held.boom - held.stick, lim.toolMin, lim.toolMax);
            const float miss = length(tip(held) - target);
            if (miss < *nearestMiss) {
                *nearestMiss = miss;
                *nearest = held;
            }
        }
    }
    return found;
}

ArmReach::Result ArmReach::solve(Vec2 target, float attitude, const Angles& current,
                                 const Limits& lim) const {
    Result best;
    float miss = 1e30f;
    Angles nearest = current;
    if (pose(target, attitude, current, lim, best.angles, &nearest, &miss)) {
        best.reached = true;
        return best;
    }
    // Not with this attitude: the attitude nearest it that reaches, two degrees at a time.
    for (int k = 1; k <= 90; ++k)
        for (float sgn : {1.0f, -1.0f})
            if (pose(target, attitude + sgn * 2.0f * static_cast<float>(k), current, lim,
                     best.angles, nullptr, nullptr)) {
                best.reached = true;
                return best;
            }
    // Out of reach: walk the boom and stick along their limits to where the tip comes nearest.
    Angles probe = nearest;
    miss = length(tip(probe) - target);
    float step = 4;
    for (int i = 0; i < 60 && step > 0.01f; ++i) {
        bool moved = false;
        for (int joint = 0; joint < 2; ++joint)
            for (float sgn : {1.0f, -1.0f}) {
                Angles q = probe;
                float& v = joint == 0 ? q.boom : q.stick;
                v += sgn * step;
                q.boom = std::clamp(q.boom, lim.boomMin, lim.boomMax);
                q.stick = std::clamp(q.stick, lim.stickMin, lim.stickMax);
                q.tool = std::clamp(attitude - q.boom - q.stick, lim.toolMin, lim.toolMax);
                const float m = length(tip(q) - target);
                if (m < miss - 1e-5f) {
                    probe = q;
                    miss = m;
                    moved = true;
                }
            }
        if (!moved) step *= 0.5f;
    }
    best.angles = probe;
    return best;
}

}  // namespace dig
