// Keyframed clips: each curve moves, turns or scales one transform of the animated object
// (found by path below it, "" for the object itself), linearly between keys. Clips are
// packaged data, content/animations/NAME.json:
//
//   {"length": 2.0, "wrapMode": "Once",
//    "curves": [{"path": "Cab/Boom", "property": "localEulerAngles",
//                "keys": [[0, [0, 0, 0]], [1.2, [-30, 0, 0]], [2, [0, 0, 0]]]}],
//    "events": [{"time": 2.0, "operation": "FinishDelay", "argument": 3}]}
//
// properties: localPosition, localEulerAngles, localScale; wrapMode: Once (stops at the end),
// Loop, PingPong, ClampForever (holds the last pose while playing). "length" defaults to the
// last key's time. Events call an operation by name on the animated object's components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
const char* wrapModeName(WrapMode m);
bool wrapModeFromName(const std::string& s, WrapMode& out);

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time;
    Vec3 value;
};

struct AnimationCurve3 {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Keyframe> keys;  // sorted by time
    Vec3 evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string argument;  // read as the operation's argument type; empty for none
};

struct AnimationClipData {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve3> curves;
    std::vector<AnimationEvent> events;
};

// A clip by name, shared.
class AnimationClip {
  public:
    AnimationClip() = default;
    explicit AnimationClip(std::shared_ptr<const AnimationClipData> d) : data_(std::move(d)) {}
    // content/animations/NAME.json; empty (and one log line) when missing or malformed.
    static AnimationClip load(const std::string& name);
    static bool exists(const std::string& name);
    static AnimationClip parse(const std::string& json, const std::string& name,
                               std::string& error);
    static void clearCache();

    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const;
    float length() const { return data_ ? data_->length : 0; }
    const std::shared_ptr<const AnimationClipData>& data() const { return data_; }
    bool operator==(const AnimationClip& o) const { return data_ == o.data_; }

  private:
    std::shared_ptr<const AnimationClipData> data_;
};

template <>
struct FieldTraits<AnimationClip, void> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static Value get(const AnimationClip& c) {
        if (c.empty()) return Value();
        return c.name();
    }
    static bool set(AnimationClip& c, const Value& v) {
        if (v.isNone() || (v.is<std::string>() && v.as<std::string>().empty())) {
            c = AnimationClip();
            return true;
        }
        if (!v.is<std::string>() || !AnimationClip::exists(v.as<std::string>())) return false;
        c = AnimationClip::load(v.as<std::string>());
        return !c.empty();
    }
};

}  // namespace dig
