/*
 * The text after a mesh name's colon is read as numbers by key. The constructor parses and stores
 * them, number and integer look them up within a range and mark them used, and reportUnused then
 * logs the keys nobody asked for. Bad input is logged and replaced by the fallback, so a mesh
 * still gets made. check runs the same parsing without storing or logging.
 */
#include "platform/mesh/internal/mesh_params.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/log.h"

namespace dig {
namespace {

struct Entry {
    std::string item, key, value;
};

// Calls fn for each "key=value" (or bare value, the seed) of the text.
template <class Fn>
void forEachEntry(const std::string& text, Fn&& fn) {
    // "3,size=2" yields seed 3 and size 2. Empty items are skipped, so a doubled or trailing comma
    // does no harm.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty()) continue;
        size_t eq = item.find('=');
        fn(Entry{item, eq == std::string::npos ? "seed" : item.substr(0, eq),
                 eq == std::string::npos ? item : item.substr(eq + 1)});
    }
}

// Empty when the value reads as a finite float ("1e39" is past a float's range and reads as
// infinity, as "inf" and "nan" do); otherwise why not.
std::string readNumber(const Entry& e, float& out) {
    char* stop = nullptr;
    out = std::strtof(e.value.c_str(), &stop);
    // strtof stops at the first character it cannot use, so "2m" is refused. Empty text needs its
    // own test, because there it stops at the terminator straight away.
    if (e.value.empty() || *stop != '\0') return "\"" + e.item + "\" is not a number";
    if (!std::isfinite(out)) return "\"" + e.item + "\" is not a finite number";
    return {};
}

std::string shown(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

MeshParams::MeshParams(const std::string& meshName, const std::string& text) : meshName_(meshName) {
    forEachEntry(text, [&](const Entry& e) {
        float v = 0;
        if (std::string why = readNumber(e, v); !why.empty()) {
            Log::error("mesh \"" + meshName_ + "\": " + why);
            return;
        }
        // A key given twice keeps its last value.
        values_[e.key] = v;
        used_[e.key] = false;
    });
}

std::string MeshParams::check(const std::string& fullName) {
    size_t colon = fullName.find(':');
    if (colon == std::string::npos) return {};
    std::string why;
    forEachEntry(fullName.substr(colon + 1), [&](const Entry& e) {
        float v = 0;
        // Later entries are still visited, but the first problem found is the one returned.
        if (why.empty()) why = readNumber(e, v);
    });
    return why.empty() ? why : "mesh \"" + fullName + "\": " + why;
}

float MeshParams::number(const std::string& key, float fallback, float lo, float hi) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Marked before the range test, so a value out of range is not reported as an unknown key too.
    used_[key] = true;
    if (!(it->second >= lo && it->second <= hi)) {
        Log::error("mesh \"" + meshName_ + "\": " + key + "=" + shown(it->second) + " is outside " +
                   shown(lo) + " to " + shown(hi) + "; " + shown(fallback) + " is used");
        return fallback;
    }
    return it->second;
}

// The fraction is cut off before the range test: 2.9 reads as 2, and -0.5 reads as 0 and passes a
// lower limit of 0.
int MeshParams::integer(const std::string& key, int fallback, int lo, int hi) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    // Compared as doubles: a float cannot hold INT_MAX, and casting a float past the int
    // range is undefined.
    double v = std::trunc(static_cast<double>(it->second));
    if (!(v >= lo && v <= hi)) {
        Log::error("mesh \"" + meshName_ + "\": " + key + "=" + shown(it->second) + " is outside " +
                   std::to_string(lo) + " to " + std::to_string(hi) + "; " +
                   std::to_string(fallback) + " is used");
        return fallback;
    }
    return static_cast<int>(v);
}

// Call it after the last lookup; a key not yet read counts as unknown.
void MeshParams::reportUnused() const {
    for (auto& [k, used] : used_)
        if (!used) Log::error("mesh \"" + meshName_ + "\": unknown parameter \"" + k + "\"");
}

}  // namespace dig
