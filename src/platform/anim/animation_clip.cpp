/*
 * Reads clip files into shared, read-only clip data and evaluates their curves. A load goes from
 * the cache to the packaged file, then through parse, which checks the shape and range of the
 * values it reads, and back into the cache. Every failure on that path ends as an empty clip:
 * parse reports its reason through the error text, and load writes it to the log. Curve keys and
 * events are sorted here, and evaluate depends on that order of the keys.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/content_files.h"
#include "platform/engine/content_json.h"
#include "platform/engine/log.h"

namespace dig {

namespace {
// Keyed by clip name. Only clips that parsed get in, so a missing or malformed file is read and
// logged again at each load.
std::map<std::string, std::shared_ptr<const AnimationClipData>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClipData>> c;
    return c;
}
std::string fileOf(const std::string& name) {
    return "animations/" + name + ".json";
}

// Indexed by the value of WrapMode, so the order must match the enum, and the count must match the
// 5 in wrapModeFromName.
const char* const kWrapNames[] = {"Default", "Once", "Loop", "PingPong", "ClampForever"};
}  // namespace

const char* wrapModeName(WrapMode m) {
    return kWrapNames[static_cast<int>(m)];
}
// Leaves out unchanged when no name matches.
bool wrapModeFromName(const std::string& s, WrapMode& out) {
    for (int i = 0; i < 5; ++i)
        if (s == kWrapNames[i]) {
            out = static_cast<WrapMode>(i);
            return true;
        }
    return false;
}

// Times outside the keys hold the first or last value; between keys the value is linear. With keys
// 0 -> (0, 0, 0) and 1.2 -> (-30, 0, 0), t = 0.3 gives u = 0.25 and x = -7.5.
Vec3 AnimationCurve3::evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above leave t strictly between the first
    // and last times, so this key exists and has one before it; without them, it or it - 1 could
    // fall outside the list.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    return lerp(a.value, b.value, u);
}

const std::string& AnimationClip::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return data_ ? data_->name : none;
}

namespace {
using json = nlohmann::json;

// A number a float holds: JSON numbers reach 1.8e308, a float about 3.4e38.
bool isFloat(const json& v) {
    // The size is compared as a double, before any conversion: 1e39 is a valid JSON number but has
    // no finite float value.
    return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
}

AnimationClip parseClip(const std::string& text, const std::string& name, std::string& error);
}  // namespace

AnimationClip AnimationClip::parse(const std::string& text, const std::string& name,
                                   std::string& error) {
    // The nesting depth is checked on the raw text, before the parser builds any value from it.
    if (auto at = jsonTooDeep(text)) {
        error = *at + ": " + jsonTooDeepReason();
        return {};
    }
    try {
        return parseClip(text, name, error);
    } catch (const std::exception& e) {
        error = e.what();  // a value of the wrong type that the checks below missed
        return {};
    }
}

namespace {
// Returns an empty clip and sets error at the first problem found; error isn't touched on success.
AnimationClip parseClip(const std::string& text, const std::string& name, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return {};
    }
    if (!j.is_object()) {
        error = "expected {\"length\": ..., \"curves\": [...]}";
        return {};
    }
    auto d = std::make_shared<AnimationClipData>();
    d->name = name;
    float lastKey = 0;
    // Takes one to three numbers and leaves the rest at 0, so [5] becomes (5, 0, 0). For a scale
    // key that means y and z are 0, not 1.
    auto vec = [&](const json& v, Vec3& out) {
        if (!v.is_array() || v.size() < 1 || v.size() > 3) return false;
        float f[3] = {0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!isFloat(v[i])) return false;
            f[i] = v[i].get<float>();
        }
        out = {f[0], f[1], f[2]};
        return true;
    };
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            error = "/curves: expected a list";
            return {};
        }
        for (size_t ci = 0; ci < j["curves"].size(); ++ci) {
            const json& c = j["curves"][ci];
            std::string at = "/curves/" + std::to_string(ci);
            AnimationCurve3 curve;
            if (!c.is_object() || !c.contains("keys") || !c["keys"].is_array()) {
                error = at + ": expected {\"path\", \"property\", \"keys\"}";
                return {};
            }
            // Checked first because value() throws when a key is present with another type; this
            // way the message names the curve.
            if ((c.contains("path") && !c["path"].is_string()) ||
                (c.contains("property") && !c["property"].is_string())) {
                error = at + ": \"path\" and \"property\" are texts";
                return {};
            }
            curve.path = c.value("path", std::string());
            std::string prop = c.value("property", std::string("localPosition"));
            if (prop == "localPosition")
                curve.property = CurveProperty::LocalPosition;
            else if (prop == "localEulerAngles")
                curve.property = CurveProperty::LocalEulerAngles;
            else if (prop == "localScale")
                curve.property = CurveProperty::LocalScale;
            else {
                error = at + "/property: unknown property \"" + prop + "\"";
                return {};
            }
            for (size_t ki = 0; ki < c["keys"].size(); ++ki) {
                const json& k = c["keys"][ki];
                Keyframe key;
                if (!k.is_array() || k.size() != 2 || !isFloat(k[0]) || !vec(k[1], key.value)) {
                    error = at + "/keys/" + std::to_string(ki) + ": expected [time, [x, y, z]]";
                    return {};
                }
                key.time = k[0].get<float>();
                curve.keys.push_back(key);
            }
            // Stable, so keys with equal times keep their file order. Two keys at one time inside
            // a curve make a jump: evaluate approaches the first one's value and continues from
            // the second's.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
            if (!curve.keys.empty()) lastKey = std::max(lastKey, curve.keys.back().time);
            d->curves.push_back(std::move(curve));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            error = "/events: expected a list";
            return {};
        }
        for (const json& e : j["events"]) {
            if (!e.is_object() || !e.contains("operation") || !e["operation"].is_string() ||
                (e.contains("time") && !isFloat(e["time"]))) {
                error = "/events: expected {\"time\", \"operation\", \"argument\"}";
                return {};
            }
            AnimationEvent ev;
            ev.time = e.value("time", 0.0f);
            ev.operation = e["operation"].get<std::string>();
            // An argument that isn't a string is kept as its JSON text: 3 becomes "3" and true
            // becomes "true".
            if (e.contains("argument"))
                ev.argument = e["argument"].is_string() ? e["argument"].get<std::string>()
                                                        : e["argument"].dump();
            d->events.push_back(ev);
        }
        // Events with the same time stay in file order.
        std::stable_sort(
            d->events.begin(), d->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Only a number out of float range is an error here. A length of another type is ignored, and
    // the last key's time is used as if it were absent.
    if (j.contains("length") && j["length"].is_number() && !isFloat(j["length"])) {
        error = "/length: expected a number between -3.4e+38 and 3.4e+38";
        return {};
    }
    // With curves ending at 1.2 and 2, the default is 2. Events don't extend it, and without keys
    // it is 0.
    d->length =
        j.contains("length") && j["length"].is_number() ? j["length"].get<float>() : lastKey;
    if (j.contains("wrapMode")) {
        if (!j["wrapMode"].is_string() ||
            !wrapModeFromName(j["wrapMode"].get<std::string>(), d->wrapMode)) {
            error = "/wrapMode: expected Once, Loop, PingPong or ClampForever";
            return {};
        }
        // The name table also accepts "Default", which is stored as Once, so clip data from this
        // parser never carries Default.
        if (d->wrapMode == WrapMode::Default) d->wrapMode = WrapMode::Once;
    }
    return AnimationClip(d);
}
}  // namespace

bool AnimationClip::exists(const std::string& name) {
    // A cached clip counts without looking at the disk. For the others the name is checked before
    // the file is looked up, and a true result doesn't promise that the file will parse.
    return !name.empty() && (cache().count(name) || (ContentFiles::isSafeName(fileOf(name)) &&
                                                     ContentFiles::exists(fileOf(name))));
}

AnimationClip AnimationClip::load(const std::string& name) {
    auto it = cache().find(name);
    // Shares the cached data, so two loads of one name compare equal.
    if (it != cache().end()) return AnimationClip(it->second);
    if (name.empty() || !ContentFiles::isSafeName(fileOf(name))) {
        Log::error("animation clip \"" + name + "\": not a packaged clip name");
        return {};
    }
    auto text = ContentFiles::read(fileOf(name));
    if (!text) {
        Log::error("animation clip \"" + name + "\": " + fileOf(name) + " is missing");
        return {};
    }
    std::string error;
    AnimationClip c = parse(*text, name, error);
    if (c.empty()) {
        Log::error(fileOf(name) + ": " + error);
        return {};
    }
    cache()[name] = c.data();
    return c;
}

void AnimationClip::clearCache() {
    // Clips still held elsewhere keep their data alive. A later load of the same name makes new
    // data, which doesn't compare equal to the old.
    cache().clear();
}

}  // namespace dig
