// Sections: state | definitions and values | the file | frame and reset
#include "platform/engine/player_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/config_dir.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace dig {

using json = nlohmann::json;

// ---------------------------------------------------------------- state

namespace {

// One slot per sort of value; the setting's kind decides which one counts. The others keep what
// the definition holds, so a whole Value can be compared with its default.
struct Value {
    float number = 0;
    bool toggle = false;
    std::string text;
};

// `defs` and `values` run in parallel and `index` maps a key to its position in both. Definitions
// are only ever appended, so a stored position stays right for the whole run.
struct State {
    std::vector<SettingDef> defs;
    std::unordered_map<std::string, size_t> index;  // read many times a frame
    std::vector<Value> values;
    std::vector<std::function<void(const std::string&)>> listeners;
    std::set<std::string> unknownLogged;
    json unknownKeys = json::object();  // what the file holds that this build does not define
    long version = 0;
    bool dirty = false;
    // Far in the past, so the first write does not have to wait for a gap to pass.
    double lastWrite = -1e9;
    double lastFailure = -1e9;
};

State& st() {
    static State s;
    return s;
}

constexpr double kWriteGap = 0.5;  // seconds of real time between two writes
constexpr double kRetryGap = 5.0;  // after a failed write

Value defaultOf(const SettingDef& d) {
    Value v;
    v.number = d.number;
    v.toggle = d.toggle;
    v.text = d.text;
    return v;
}

// Finds a definition and, when VALUE is not null, its current value. Both pointers lead into
// vectors that define() may reallocate, so they must not be kept across a new definition.
const SettingDef* lookup(const std::string& key, Value** value) {
    State& s = st();
    auto it = s.index.find(key);
    if (it == s.index.end()) {
        if (s.unknownLogged.insert(key).second) Log::error("settings: no setting " + key);
        return nullptr;
    }
    if (value) *value = &s.values[it->second];
    return &s.defs[it->second];
}

// Brings a number into the form in which it is stored. NaN and infinity become the default first,
// since clamping lets NaN through. The last clamp is needed because rounding to a step can
// overshoot: with limits 0..1 and step 0.375, 1 rounds to three steps, 1.125, and is brought back
// to 1.
float held(const SettingDef& d, float v) {
    if (!std::isfinite(v)) v = d.number;
    v = std::clamp(v, d.min, d.max);
    if (d.step > 0) v = d.min + std::round((v - d.min) / d.step) * d.step;
    return std::clamp(v, d.min, d.max);
}

// Call this after the new value is stored: the listeners run inside this call and read the setting
// back. They must not add listeners meanwhile, because the loop walks the vector itself.
void changed(const std::string& key) {
    State& s = st();
    ++s.version;
    s.dirty = true;
    for (auto& fn : s.listeners)
        fn(key);
}

// Cuts at the first dot only: "a.b.c" gives section "a" and name "b.c", which load() joins again
// to the same key.
void split(const std::string& key, std::string& section, std::string& name) {
    size_t dot = key.find('.');
    section = dot == std::string::npos ? "" : key.substr(0, dot);
    name = dot == std::string::npos ? key : key.substr(dot + 1);
}

}  // namespace

// ---------------------------------------------------------------- definitions and values

void PlayerSettings::define(const SettingDef& def) {
    State& s = st();
    // Checked before anything is touched, so a refused definition leaves the state as it was.
    if (s.index.count(def.key)) throw std::logic_error("setting " + def.key + " defined twice");
    SettingDef d = def;
    if (d.kind == SettingKind::Number) d.number = std::clamp(d.number, d.min, d.max);
    if (d.kind == SettingKind::Choice && d.text.empty() && !d.choices.empty())
        d.text = d.choices.front();
    // The size before the push is the position the new definition is about to take.
    s.index[d.key] = s.defs.size();
    s.defs.push_back(d);
    s.values.push_back(defaultOf(d));
}

const std::vector<SettingDef>& PlayerSettings::definitions() {
    return st().defs;
}

// Unlike lookup(), a miss here is not logged, so this suits asking whether a setting exists.
const SettingDef* PlayerSettings::find(const std::string& key) {
    auto it = st().index.find(key);
    return it == st().index.end() ? nullptr : &st().defs[it->second];
}

// The kind is not checked when reading: the key of a toggle gives the number its definition
// carries.
float PlayerSettings::number(const std::string& key) {
    Value* v = nullptr;
    return lookup(key, &v) ? v->number : 0.0f;
}
bool PlayerSettings::toggle(const std::string& key) {
    Value* v = nullptr;
    return lookup(key, &v) ? v->toggle : false;
}
std::string PlayerSettings::text(const std::string& key) {
    Value* v = nullptr;
    return lookup(key, &v) ? v->text : std::string();
}

// The comparison uses the held number. With limits 0..1 and a current value of 1, setting 5 is
// held at 1, so no listener is called and nothing becomes dirty, yet the result is true: false
// means only an unknown key or a wrong kind.
bool PlayerSettings::setNumber(const std::string& key, float value) {
    Value* v = nullptr;
    const SettingDef* d = lookup(key, &v);
    if (!d || d->kind != SettingKind::Number) return false;
    float n = held(*d, value);
    if (n != v->number) {
        v->number = n;
        changed(key);
    }
    return true;
}

bool PlayerSettings::setToggle(const std::string& key, bool on) {
    Value* v = nullptr;
    const SettingDef* d = lookup(key, &v);
    if (!d || d->kind != SettingKind::Toggle) return false;
    if (on != v->toggle) {
        v->toggle = on;
        changed(key);
    }
    return true;
}

bool PlayerSettings::setText(const std::string& key, const std::string& value) {
    Value* v = nullptr;
    const SettingDef* d = lookup(key, &v);
    if (!d || (d->kind != SettingKind::Choice && d->kind != SettingKind::Text)) return false;
    // Only a Choice is checked against its list; a Text takes any string, including an empty one.
    if (d->kind == SettingKind::Choice &&
        std::find(d->choices.begin(), d->choices.end(), value) == d->choices.end())
        return false;
    if (value != v->text) {
        v->text = value;
        changed(key);
    }
    return true;
}

void PlayerSettings::restoreDefaults(const std::string& prefix) {
    State& s = st();
    for (size_t i = 0; i < s.defs.size(); ++i) {
        const SettingDef& d = s.defs[i];
        // rfind with position 0 can match only at the start, which makes it a prefix test. An
        // empty prefix matches every key.
        if (d.key.rfind(prefix, 0) != 0) continue;
        Value def = defaultOf(d);
        Value& v = s.values[i];
        if (v.number == def.number && v.toggle == def.toggle && v.text == def.text) continue;
        v = def;
        changed(d.key);
    }
}

long PlayerSettings::version() {
    return st().version;
}

void PlayerSettings::addListener(std::function<void(const std::string&)> fn) {
    st().listeners.push_back(std::move(fn));
}

// ---------------------------------------------------------------- the file

std::string PlayerSettings::filePath() {
    return ConfigDir::path() + "/settings.json";
}

namespace {

// Moves a file that cannot be read aside, never over an earlier one.
std::string moveAside(const std::string& path) {
    // Tries ".damaged", then ".damaged2", ".damaged3" and so on. An empty result tells the caller
    // that the rename failed.
    std::string target = path + ".damaged";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = path + ".damaged" + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
}

// One value of the file into the setting; false (and the reason) when it does not fit.
bool readValue(const SettingDef& d, const json& j, Value& v, std::string& why) {
    // WHY must come in empty, because the number case takes its result from it.
    switch (d.kind) {
        case SettingKind::Number:
            if (!j.is_number()) {
                why = "is not a number";
                return false;
            }
            {
                float n = j.get<float>();
                float h = held(d, n);
                // An altered number is stored all the same: 1.5 with a maximum of 1 leaves 1 in
                // the setting and returns false, so that the caller logs it. The other failures
                // return before V is touched and leave the default.
                if (h != n) why = "is out of range";
                v.number = h;
            }
            return why.empty();
        case SettingKind::Toggle:
            if (!j.is_boolean()) {
                why = "is not true or false";
                return false;
            }
            v.toggle = j.get<bool>();
            return true;
        case SettingKind::Choice:
        case SettingKind::Text:
            if (!j.is_string()) {
                why = "is not a text";
                return false;
            }
            if (d.kind == SettingKind::Choice &&
                std::find(d.choices.begin(), d.choices.end(), j.get<std::string>()) ==
                    d.choices.end()) {
                why = "is not one of its choices";
                return false;
            }
            v.text = j.get<std::string>();
            return true;
    }
    return false;
}

// A float widens to a JSON double without loss, so reading it back gives the same float.
json valueJson(const SettingDef& d, const Value& v) {
    switch (d.kind) {
        case SettingKind::Number:
            return v.number;
        case SettingKind::Toggle:
            return v.toggle;
        default:
            return v.text;
    }
}

bool writeAll(const std::string& path, const std::string& text, std::string& why) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot be written";
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    // write() may take only part of the text, so the loop goes on from where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // The real file has not been touched yet, so dropping the temporary one loses nothing that
        // was saved before.
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            why = "cannot be written (disk full?)";
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Synced before the rename; otherwise a crash could leave the final name on a file whose
    // contents never reached the disk.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        why = "cannot be replaced";
        return false;
    }
    // The rename itself is on the disk once the folder is synced.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A failure to open or sync the folder is not reported, since the new file is already in place
    // by then.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

void PlayerSettings::load() {
    State& s = st();
    // Defaults go in first, so a key that the file lacks does not keep its value from before the
    // load.
    for (size_t i = 0; i < s.defs.size(); ++i)
        s.values[i] = defaultOf(s.defs[i]);
    s.unknownKeys = json::object();
    const std::string path = filePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        // With exceptions turned off, bad input gives a discarded value, which is tested below.
        json doc = json::parse(buf.str(), nullptr, false);
        std::string damage;
        if (!in && !in.eof())
            damage = "it cannot be read";
        else if (doc.is_discarded())
            damage = "it is not JSON";
        else if (!doc.is_object())
            damage = "it is not a JSON object";
        if (!damage.empty()) {
            std::string aside = moveAside(path);
            Log::error("settings: " + path + " is damaged (" + damage + "); " +
                       (aside.empty() ? "it cannot be moved aside" : "moved to " + aside) +
                       "; the defaults are used");
        } else {
            for (auto& [section, body] : doc.items()) {
                // Written afresh by saveNow(), so it is not kept as an unknown key.
                if (section == "version") continue;
                if (!body.is_object()) {
                    s.unknownKeys[section] = body;
                    continue;
                }
                for (auto& [name, j] : body.items()) {
                    std::string key = section + "." + name;
                    auto it = s.index.find(key);
                    if (it == s.index.end()) {
                        // Kept nested by section as in the file, so that saveNow() can use this
                        // object as the base of the next document.
                        s.unknownKeys[section][name] = j;
                        continue;
                    }
                    std::string why;
                    if (!readValue(s.defs[it->second], j, s.values[it->second], why))
                        Log::error("settings: " + key + " " + why + " in " + path +
                                   (why == "is out of range" ? "; held at its limit"
                                                             : "; its default is used"));
                }
            }
        }
    }
    // Cleared before the listeners run: if one of them changes a setting, that change marks the
    // state dirty again and is written later. A number held at its limit reaches the file only
    // with the next write.
    s.dirty = false;
    ++s.version;
    // Loops over a copy, so a listener may define further settings without upsetting the loop.
    for (const SettingDef& d : std::vector<SettingDef>(s.defs))
        for (auto& fn : s.listeners)
            fn(d.key);
}

bool PlayerSettings::saveNow() {
    State& s = st();
    if (!s.dirty) return true;
    // Starting from the unknown keys and laying the defined settings over them keeps both in one
    // document.
    json doc = s.unknownKeys;
    doc["version"] = 1;
    for (size_t i = 0; i < s.defs.size(); ++i) {
        std::string section, name;
        split(s.defs[i].key, section, name);
        doc[section][name] = valueJson(s.defs[i], s.values[i]);
    }
    std::string why;
    // When the folder cannot be made, writeAll() is not reached and WHY stays empty, which the
    // message below reports as a missing folder.
    if (!ConfigDir::ensure() || !writeAll(filePath(), doc.dump(2) + "\n", why)) {
        // The state stays dirty, and this time makes endFrame() hold off before it tries again.
        s.lastFailure = Time::realtimeSinceStartup();
        Log::error("settings: " + filePath() + " " + (why.empty() ? "has no folder" : why) +
                   "; the settings are kept and tried again");
        return false;
    }
    s.dirty = false;
    s.lastWrite = Time::realtimeSinceStartup();
    return true;
}

// ---------------------------------------------------------------- frame and reset

void PlayerSettings::endFrame() {
    State& s = st();
    if (!s.dirty) return;
    double now = Time::realtimeSinceStartup();
    // Both gaps must have passed. After a write at 10.0 s, a change at 10.2 s waits for the first
    // frame at 10.5 s or later; after a failure at 20 s the next try comes at 25 s. A direct
    // saveNow() skips both waits.
    if (now - s.lastWrite < kWriteGap || now - s.lastFailure < kRetryGap) return;
    saveNow();
}

// Definitions and listeners stay. The version still grows instead of returning to 0, so a
// component that compares versions notices the reset.
void PlayerSettings::reset() {
    State& s = st();
    for (size_t i = 0; i < s.defs.size(); ++i)
        s.values[i] = defaultOf(s.defs[i]);
    s.unknownKeys = json::object();
    s.unknownLogged.clear();
    s.dirty = false;
    s.lastWrite = -1e9;
    s.lastFailure = -1e9;
    ++s.version;
    for (const SettingDef& d : std::vector<SettingDef>(s.defs))
        for (auto& fn : s.listeners)
            fn(d.key);
}

}  // namespace dig
