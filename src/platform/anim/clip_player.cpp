/*
 * Plays named clip states on one object and blends them into transforms. Callers register states
 * with add, start them with play or crossFade, and then step time with advance. A step moves
 * weights and times, collects the events passed, writes the blended pose, retires finished states
 * and runs the events last. Everything shares the states_ vector, and the pointers that add and
 * find return point into it, so an add that makes the vector grow invalidates them.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace dig {

namespace {
// The state's own mode wins over the clip's. A state without clip data counts as Once, so advance
// can retire it.
WrapMode wrapOf(const AnimationState& s) {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    return s.clip.data() ? s.clip.data()->wrapMode : WrapMode::Once;
}

// Clip time to sample at for a state's running time.
float localTime(const AnimationState& s) {
    float len = s.length();
    if (len <= 0) return 0;
    switch (wrapOf(s)) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so backward playback needs the shift: with length
            // 2, time -0.5 samples at 1.5.
            float t = std::fmod(s.time, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back, twice the length. With length 2, time 3 is past the
            // turn and samples at 4 - 3 = 1.
            float t = std::fmod(s.time, 2 * len);
            if (t < 0) t += 2 * len;
            return t <= len ? t : 2 * len - t;
        }
        default:
            // Modes other than Loop and PingPong hold the first or last pose outside the clip; of
            // these, advance switches off only Once.
            return std::clamp(s.time, 0.0f, len);
    }
}

// An empty path or "." means the object itself. A null result makes sample skip that curve.
Transform* target(GameObject& obj, const std::string& path) {
    if (path.empty() || path == ".") return &obj.transform();
    return obj.transform().find(path);
}

// Converts the event's text to the kind the operation takes. The whole text must parse as a
// number: "12" gives 12 but "12px" gives 0. An Int drops the fraction, so "2.7" becomes 2, and a
// Bool is true only for exactly "true".
Value eventArgument(const std::string& text, FieldKind kind) {
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    bool isNumber = !text.empty() && !*end;
    if (kind == FieldKind::Float) return Value(isNumber ? f : 0.0f);
    if (kind == FieldKind::Int) return Value(static_cast<int>(isNumber ? f : 0));
    if (kind == FieldKind::Bool) return Value(text == "true");
    return Value(text);
}

// Every live component whose type has the operation receives the event, not just the first. A call
// that fails is logged but still counts as a receiver.
void runEvent(GameObject& obj, const AnimationEvent& e) {
    bool found = false;
    for (auto& c : obj.components()) {
        if (c->isDestroyed() || !c->type()) continue;
        const OpInfo* op = c->type()->findOp(e.operation);
        if (!op) continue;
        found = true;
        std::vector<Value> args;
        // The argument is passed only to an operation taking exactly one; others are invoked with
        // an empty list.
        if (op->args.size() == 1) args.push_back(eventArgument(e.argument, op->args[0]));
        std::string err;
        if (!Registry::invoke(*c, e.operation, args, &err)) Log::error("animation event: " + err);
    }
    if (!found) Log::error(obj.path() + ": animation event " + e.operation + " has no receiver");
}
}  // namespace

// Adding under an existing name swaps the clip but keeps the time, weight and enabled flag, so a
// playing state carries on with the new clip. A new state starts disabled with weight 0.
AnimationState* ClipPlayer::add(const AnimationClip& clip, const std::string& name) {
    if (AnimationState* s = find(name)) {
        s->clip = clip;
        return s;
    }
    AnimationState s;
    s.name = name;
    s.clip = clip;
    states_.push_back(s);
    return &states_.back();
}

AnimationState* ClipPlayer::find(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}
const AnimationState* ClipPlayer::find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// An unknown name returns false before anything is touched, so the current clip keeps playing.
bool ClipPlayer::play(const std::string& name) {
    AnimationState* s = find(name);
    if (!s) return false;
    for (auto& o : states_)
        if (&o != s) {
            o.enabled = false;
            o.weight = 0;
            o.fadeRate = 0;
        }
    // Stopped states above keep their old time, so the rewind happens here, on restart. A state
    // already running keeps its place.
    if (!s->enabled) s->time = 0;
    s->enabled = true;
    s->weight = 1;
    s->fadeRate = 0;
    return true;
}

// Sets up the fade; advance carries it out. An unknown name changes nothing, and a length of zero
// or less becomes a plain play, which also keeps the division below valid.
void ClipPlayer::crossFade(const std::string& name, float fadeLength) {
    AnimationState* s = find(name);
    if (!s) return;
    if (fadeLength <= 0) {
        play(name);
        return;
    }
    // Weight per second for a full 0 to 1 change: a fade of 0.2 s gives 5. A state starting at
    // weight 0.5 therefore arrives in half the time.
    float rate = 1.0f / fadeLength;
    for (auto& o : states_) {
        if (&o == s || !o.enabled) continue;
        o.fadeTarget = 0;
        o.fadeRate = rate;
    }
    // A state still fading out skips this and rises from its current weight and time, so reversing
    // a fade does not jump.
    if (!s->enabled) {
        s->time = 0;
        s->weight = 0;
        s->enabled = true;
    }
    s->fadeTarget = 1;
    s->fadeRate = rate;
}

// Nothing is sampled here, so the transforms stay in the pose last written.
void ClipPlayer::stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
        s.weight = 0;
        s.fadeRate = 0;
    }
}

void ClipPlayer::stop(const std::string& name) {
    if (AnimationState* s = find(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
        s->fadeRate = 0;
    }
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.enabled; });
}
bool ClipPlayer::isPlaying(const std::string& name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

void ClipPlayer::advance(GameObject& obj, float dt) {
    std::vector<const AnimationEvent*> fired;
    bool anyEnabled = false;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        anyEnabled = true;
        if (s.fadeRate > 0) {
            float step = s.fadeRate * dt;
            if (s.weight < s.fadeTarget)
                s.weight = std::min(s.fadeTarget, s.weight + step);
            else
                s.weight = std::max(s.fadeTarget, s.weight - step);
            // Exact comparison works because min and max above return the target itself once the
            // step reaches it.
            if (s.weight == s.fadeTarget) s.fadeRate = 0;
        }
        float before = s.time;
        s.time += dt * s.speed;
        // Events whose time was passed in this step (once per pass through a loop).
        if (s.clip.data() && s.speed != 0 && s.length() > 0) {
            float len = s.length();
            for (const AnimationEvent& e : s.clip.data()->events) {
                WrapMode w = wrapOf(s);
                bool hit = false;
                if (w == WrapMode::Loop) {
                    // Counts the event's occurrences up to the old and the new time; a higher
                    // count means one was passed. With length 2 and an event at 0.5, going from
                    // 1.9 to 2.6 takes the count from 0 to 1.
                    long from = static_cast<long>(std::floor((before - e.time) / len));
                    long to = static_cast<long>(std::floor((s.time - e.time) / len));
                    hit = to > from && before != s.time;
                } else {
                    // The start is excluded and the end included, so an event landing exactly on a
                    // step boundary fires in one step, not two.
                    hit = before < e.time && s.time >= e.time;
                    // An event at time 0 can never lie after the start, so the first step away
                    // from 0 fires it.
                    if (before == 0 && e.time == 0 && s.time > 0) hit = true;
                }
                if (hit) fired.push_back(&e);
            }
        }
    }
    if (!anyEnabled) return;
    // Sampling comes before retirement so that a Once clip overrunning its end still writes its
    // last pose.
    sample(obj);
    // A faded-out or finished state stops after this last pose.
    for (auto& s : states_) {
        if (!s.enabled) continue;
        // The weight test matters: play leaves fadeTarget alone, so a fully playing state can have
        // target 0 and no fade.
        if (s.fadeTarget == 0 && s.fadeRate == 0 && s.weight == 0) {
            s.enabled = false;
            s.time = 0;
        } else if (wrapOf(s) == WrapMode::Once && s.speed > 0 && s.time >= s.length()) {
            s.enabled = false;
            s.time = 0;
        }
    }
    // Events run after the loops over states_, because an operation may call back into this player
    // and change the states.
    for (const AnimationEvent* e : fired)
        runEvent(obj, *e);
}

// Writes the weighted average for each transform and property. Values 0 and 4 at weights 0.25 and
// 0.75 give 3. Properties without a contributing curve are left as they are.
void ClipPlayer::sample(GameObject& obj) {
    struct Blend {
        Transform* t;
        CurveProperty p;
        Vec3 sum;
        float weight;
    };
    std::vector<Blend> blends;
    for (auto& s : states_) {
        // Skipping weights of zero or less keeps each blend's total positive for the division
        // below.
        if (!s.enabled || s.weight <= 0 || !s.clip.data()) continue;
        float lt = localTime(s);
        for (const AnimationCurve3& c : s.clip.data()->curves) {
            Transform* t = target(obj, c.path);
            if (!t) continue;
            Vec3 v = c.evaluate(lt);
            auto it = std::find_if(blends.begin(), blends.end(),
                                   [&](const Blend& b) { return b.t == t && b.p == c.property; });
            if (it == blends.end())
                blends.push_back({t, c.property, v * s.weight, s.weight});
            else {
                it->sum += v * s.weight;
                it->weight += s.weight;
            }
        }
    }
    for (const Blend& b : blends) {
        Vec3 v = b.sum / b.weight;
        switch (b.p) {
            case CurveProperty::LocalPosition:
                b.t->setLocalPosition(v);
                break;
            case CurveProperty::LocalEulerAngles:
                b.t->setLocalEulerAngles(v);
                break;
            case CurveProperty::LocalScale:
                b.t->setLocalScale(v);
                break;
        }
    }
}

}  // namespace dig
