/*
 * Turns a finish time into a medal and a saved best time. A level's limits come from medalTimes,
 * and submit judges the finish against them, compares it with the stored record and writes only
 * what improved. Since the store is addressed by key, submit also notes the level's name in a
 * list, which clearAll walks to reset the records. The remaining functions format a record for
 * display.
 */
#include "level/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dig::records {

namespace {

std::string bestKey(const std::string& level) {
    return "BestTime." + level;
}
std::string medalKey(const std::string& level) {
    return "Medal." + level;
}

// Milliseconds of a finish, at least 1 so that a finish is never read back as "none".
int toMs(float seconds) {
    // Written as a negation so that NaN is caught here too, along with zero and negative times.
    if (!(seconds > 0)) return 1;
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    // Checked before the cast, because converting a double beyond the range of int is undefined.
    if (ms >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return std::max(1, static_cast<int>(ms));
}

Color medalColor(Medal m) {
    switch (m) {
        case Medal::Gold:
            return {1.0f, 0.78f, 0.16f, 1};
        case Medal::Silver:
            return {0.78f, 0.8f, 0.86f, 1};
        case Medal::Bronze:
            return {0.8f, 0.5f, 0.24f, 1};
        default:
            return {1, 1, 1, 1};
    }
}

}  // namespace

// With a limit of 200 s and only gold set, to 170, silver defaults to 150 and bronze to 200. Gold
// is then above silver, so silver is raised to 170 and bronze stays at 200.
MedalTimes medalTimes(float gold, float silver, float bronze, float timeLimit) {
    MedalTimes t;
    const float limit = timeLimit > 0 ? timeLimit : 0;
    t.bronze = bronze > 0 ? bronze : limit;
    t.silver = silver > 0 ? silver : limit * 0.75f;
    t.gold = gold > 0 ? gold : limit * 0.5f;
    if (t.gold > t.silver || t.silver > t.bronze) {
        Log::error("medal times out of order (gold " + std::to_string(t.gold) + ", silver " +
                   std::to_string(t.silver) + ", bronze " + std::to_string(t.bronze) +
                   "); each is raised to the one before");
        // Silver goes first, since bronze must be compared with the raised silver.
        t.silver = std::max(t.silver, t.gold);
        t.bronze = std::max(t.bronze, t.silver);
    }
    return t;
}

Medal medalFor(float seconds, const MedalTimes& times) {
    // Negative times and NaN win nothing; NaN would fail every comparison below as well.
    if (!(seconds >= 0)) return Medal::None;
    if (seconds <= times.gold) return Medal::Gold;
    if (seconds <= times.silver) return Medal::Silver;
    if (seconds <= times.bronze) return Medal::Bronze;
    return Medal::None;
}

std::string levelName(const std::string& scene, int levelOpen) {
    if (scene == "level0") return scene + "_" + std::to_string(std::max(0, levelOpen));
    return scene;
}

Record read(const std::string& level) {
    Record r;
    r.bestMs = std::max(0, SettingsStore::getInt(bestKey(level)));
    const int m = SettingsStore::getInt(medalKey(level));
    // Stored values outside 0 to 3 are pulled to the nearest medal, so the cast only ever sees 1
    // or 2.
    r.medal = m >= 3 ? Medal::Gold : m <= 0 ? Medal::None : static_cast<Medal>(m);
    return r;
}

constexpr char kRecordLevels[] = "RecordLevels";

// Adds the level to the list of levels with a record, once.
void listLevel(const std::string& level) {
    // Whole lines are compared, so "level0_1" is not taken for "level0_10". Each name is stored
    // with its newline, which lets the next one simply be appended.
    std::string list = SettingsStore::getText(kRecordLevels);
    std::istringstream in(list);
    for (std::string line; std::getline(in, line);)
        if (line == level) return;
    SettingsStore::setText(kRecordLevels, list + level + "\n");
}

Outcome submit(const std::string& level, float seconds, const MedalTimes& times) {
    listLevel(level);
    Outcome o;
    o.timeMs = toMs(seconds);
    o.earned = medalFor(seconds, times);
    // The old record has to be read before the writes below, or before and after would be the
    // same.
    o.before = read(level);
    o.after = o.before;
    // A stored 0 means no finish yet, so any time beats it. Equalling the best is not a new best:
    // 42300 ms against 42300 leaves the record alone.
    o.newBest = o.before.bestMs == 0 || o.timeMs < o.before.bestMs;
    if (o.newBest) {
        o.after.bestMs = o.timeMs;
        SettingsStore::setInt(bestKey(level), o.timeMs);
    }
    // Relies on the enum's numbers rising with the medal's worth. Time and medal are judged
    // separately, so either can improve without the other.
    if (static_cast<int>(o.earned) > static_cast<int>(o.before.medal)) {
        o.after.medal = o.earned;
        SettingsStore::setInt(medalKey(level), static_cast<int>(o.earned));
    }
    return o;
}

void clearAll() {
    std::istringstream in(SettingsStore::getText(kRecordLevels));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        SettingsStore::setInt(bestKey(line), 0);
        SettingsStore::setInt(medalKey(line), 0);
    }
    // The list is emptied last, as its names are needed to find the keys being reset.
    SettingsStore::setText(kRecordLevels, "");
}

std::string clockText(int ms) {
    // Rounding to tenths comes before the split, so it carries over: 59960 ms is 600 tenths and
    // reads "1:00.0", while 42349 ms is 423 tenths and reads "0:42.3".
    const long tenths = std::lround(std::max(0, ms) / 100.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

const char* medalName(Medal m) {
    switch (m) {
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        default:
            return "";
    }
}

void showMedal(GameObject* medal, Medal m) {
    if (!medal) return;
    medal->setActive(m != Medal::None);
    if (m == Medal::None) return;
    if (Transform* disc = medal->transform().find("Disc"))
        if (auto* image = disc->gameObject().getComponent<Image>()) image->color = medalColor(m);
    // None has returned above, so the name has a first letter to show: G, S or B.
    if (Transform* mark = medal->transform().find("Disc/Mark"))
        if (auto* text = mark->gameObject().getComponent<Text>())
            text->text = std::string(1, medalName(m)[0]);
}

}  // namespace dig::records
