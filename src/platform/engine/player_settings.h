// The player's settings (volumes, graphics, window, controls, key bindings): one small JSON
// file, settings.json in the settings directory (ConfigDir), kept apart from the saved
// progress. Each part of the game defines the settings it owns once, at registration, with
// their defaults; it reads them here and follows their changes through a listener, so a
// change made on the settings screen is applied at once.
//
// The file is read at start-up (`load`). Changes are written a moment later (at most one
// write per half second of real time, at the end of a frame) and at once by `saveNow` (focus
// loss, quitting). Every write goes to a temporary file first, is synced, and is renamed over
// the old one, so a crash leaves the old file or the new one, never half of one. A file that
// does not parse is moved aside (settings.json.damaged, never deleted) with one log line, and
// the defaults are used; a single value of the wrong type or out of range falls back to its
// default or its limit, with one line. Keys the file holds that this build does not define
// are written back untouched.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dig {

enum class SettingKind {
    Number,  // a number within min..max (sliders); step 0 for any value
    Toggle,  // on or off
    Choice,  // one text of `choices`
    Text,    // any text (key bindings); never on the settings screen's generic rows
};

struct SettingDef {
    std::string key;    // "section.name": "audio.master"; the file nests it by section
    std::string label;  // what the settings screen shows; empty: not a row of its own
    SettingKind kind = SettingKind::Number;
    float number = 0;  // Number: default, limits and step
    float min = 0, max = 1, step = 0;
    bool toggle = false;               // Toggle: default
    std::string text;                  // Choice and Text: default
    std::vector<std::string> choices;  // Choice: the texts, in the order the screen cycles
    std::string format;                // Number: "percent" shows 0..1 as 0..100 %
};

class PlayerSettings {
  public:
    // Defines a setting with its default; a key defined twice throws.
    static void define(const SettingDef& def);
    static const std::vector<SettingDef>& definitions();
    static const SettingDef* find(const std::string& key);

    // Reading; an unknown key reads 0 / false / "" and logs once.
    static float number(const std::string& key);
    static bool toggle(const std::string& key);
    static std::string text(const std::string& key);  // Choice and Text
    // Writing: numbers are held within their limits (and steps), a choice must be one of the
    // choices (else nothing changes and false). Listeners hear of a real change only.
    static bool setNumber(const std::string& key, float value);
    static bool setToggle(const std::string& key, bool on);
    static bool setText(const std::string& key, const std::string& value);
    // Every setting whose key starts with `prefix` ("keys.") back to its default.
    static void restoreDefaults(const std::string& prefix);
    // Grows with every change: a component that shows settings redraws when it moved.
    static long version();

    // Called with the key of each change (and for every key after `load`). Listeners are
    // kept for the whole run (parts of the game register them once).
    static void addListener(std::function<void(const std::string& key)> fn);

    static std::string filePath();  // ConfigDir::path() + "/settings.json"
    // Reads the file (defaults when there is none) and tells the listeners about every key.
    static void load();
    // Writes now when something changed since the last write; false when the write failed.
    static bool saveNow();
    // The end of a frame: writes when something changed and the last write is long enough ago.
    static void endFrame();
    // Every value back to its default without touching the file (a fresh process state).
    static void reset();
};

}  // namespace dig
