// The monkey player: random clicks, holds, drags, taps, keys and scene changes on whatever the
// game shows, headless, for a number of actions from a seed. Every action is a scenario line
// (docs/scenario-language.md) run through the scenario runner, so the monkey reaches the game
// through the same input feed as "click", "pointer", "touch" and "key", and what it did can be
// replayed with digsite --headless --scenario.
//
//   monkey [--scene NAME] [--seed N] [--seeds K] [--actions N] [--seconds S] [--sample S]
//          [--trail FILE] [--fault-at ACTION] [--heap-profile] [--verbose]
//
// One episode is one scene of the build list (or --scene), started from a fresh process state
// like a scenario file, then ACTIONS random actions. Without --seconds the monkey plays seeds
// N .. N+K-1 over every scene of the build list, read when it starts. With --seconds it keeps
// playing episodes (the seed counting up) until the time is over and prints its resident memory
// every --sample seconds, and at the end the growth after the first minute.
//
// A crash, a sanitizer report, a hang, a scene of the list that does not load or an exception
// out of the frame loop prints the episode (scene, seed, action), the command that replays it
// and its last lines. With --trail FILE each episode is written to FILE as it goes, a scenario
// that replays it. --fault-at makes a segmentation fault on purpose at that action of every
// episode, so the tests can check what a crash prints. --heap-profile (sanitizer builds) prints
// at the end what is still live on the heap, by the place that allocated it.
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app_main.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_library.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_router.h"
#include "scenario_runner.h"
#include "state/progress_keys.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_SANITIZED 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_print_memory_profile(size_t, size_t);
#endif

namespace dig {
namespace {

struct Options {
    std::string scene;  // empty: every scene of the build list
    uint64_t seed = 1;
    int seeds = 1;
    long actions = 200;
    double seconds = 0;  // a soak when above 0
    double sample = 10;
    std::string trail;
    long faultAt = 0;  // a deliberate fault at that action, to check the crash report
    bool heapProfile = false;
    bool verbose = false;
};

// ---------------------------------------------------------------- what a crash prints
//
// Filled as the monkey goes and written by the signal and sanitizer handlers with write(2)
// alone, so the text is kept in fixed buffers.

constexpr int kKeptLines = 40;
constexpr int kLineLength = 256;
constexpr unsigned kHangSeconds = 180;  // one scenario line that takes longer is a hang

struct CrashNote {
    char episode[512] = "";
    char replay[768] = "";
    char lines[kKeptLines][kLineLength] = {};
    int next = 0;
};
CrashNote g_note;
volatile sig_atomic_t g_reported = 0;

void writeText(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(2, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

void reportCrash(const char* why) {
    if (g_reported) return;
    g_reported = 1;
    writeText("\nmonkey: ");
    writeText(why);
    writeText("\nmonkey: ");
    writeText(g_note.episode);
    writeText("\nmonkey: replay: ");
    writeText(g_note.replay);
    writeText("\nmonkey: the last lines played:\n");
    for (int i = 0; i < kKeptLines; ++i) {
        const char* l = g_note.lines[(g_note.next + i) % kKeptLines];
        if (!l[0]) continue;
        writeText("  ");
        writeText(l);
        writeText("\n");
    }
}

void onSignal(int sig) {
    switch (sig) {
        case SIGSEGV:
            reportCrash("crash: segmentation fault");
            break;
        case SIGBUS:
            reportCrash("crash: bus error");
            break;
        case SIGFPE:
            reportCrash("crash: arithmetic fault");
            break;
        case SIGILL:
            reportCrash("crash: illegal instruction");
            break;
        case SIGABRT:
            reportCrash("crash: aborted");
            break;
        case SIGALRM:
            reportCrash("hang: one line ran for more than 180 s");
            ::signal(SIGABRT, SIG_DFL);
            std::abort();
        default:
            reportCrash("crash");
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

#if MONKEY_SANITIZED
void onSanitizerDeath() {
    reportCrash("the sanitizer reported a fault (its report is above)");
}
#endif

void installCrashHandlers() {
    static char altStack[1 << 16];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    std::vector<int> signals = {SIGABRT, SIGALRM};
#if MONKEY_SANITIZED
    // The sanitizer prints faults itself and then calls back before it ends the process.
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE, SIGILL});
#endif
    for (int s : signals)
        ::sigaction(s, &sa, nullptr);
}

void copyInto(char* to, size_t size, const std::string& from) {
    std::snprintf(to, size, "%s", from.c_str());
}

// ---------------------------------------------------------------- memory

double residentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// What the game holds on the heap now (resident memory also keeps what the allocator has not
// given back, and under the sanitizer its quarantine of freed blocks).
double heapMegabytes() {
#if MONKEY_SANITIZED
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1048576.0;
#else
    struct mallinfo2 m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0;
#endif
}

// Memory at a moment of the soak.
struct MemorySample {
    double resident = 0, heap = 0;
    double meshes = 0;  // of the heap: the meshes the mesh library keeps now
    static MemorySample now() {
        return {residentMegabytes(), heapMegabytes(),
                static_cast<double>(MeshLibrary::kept().bytes) / 1048576.0};
    }
    double heapBesidesMeshes() const { return heap - meshes; }
};

// ---------------------------------------------------------------- error lines of the game

struct ErrorTally {
    std::map<std::string, long> counts;  // distinct lines (the first ones), with counts
    long total = 0;
    void add(const std::string& text) {
        ++total;
        auto it = counts.find(text);
        if (it != counts.end())
            ++it->second;
        else if (counts.size() < 200)
            counts[text] = 1;
    }
};
ErrorTally g_errors;
bool g_verbose = false;

// Error lines that mean a script went wrong where the engine caught it: a hook or a delayed
// call that threw, a timed sequence stopped by an error, a scene the game asked for that did
// not load, a button whose action cannot run. Without the engine's guard each would have
// taken the game down, so the monkey counts them as faults; other error lines (a refused link,
// a profile that cannot be written) are only listed.
bool isScriptFault(const std::string& t) {
    static const char* const hooks[] = {"awake",       "start",      "update",
                                        "fixedUpdate", "lateUpdate", "onGUI",
                                        "onEnable",    "onDisable",  "onDestroy"};
    for (const char* h : hooks)
        if (t.rfind(std::string(h) + " of ", 0) == 0 && t.find(" failed: ") != std::string::npos)
            return true;
    static const char* const events[] = {"click",     "press",   "release",     "hold",
                                         "dragBegin", "dragEnd", "valueChanged"};
    for (const char* e : events)
        if (t.find(std::string(": ") + e + " binding ") != std::string::npos) return true;
    return t.rfind("Invoke ", 0) == 0 || t.rfind("timed sequence stopped by ", 0) == 0 ||
           t.rfind("LoadScene ", 0) == 0;
}
// The first such line since the last look (the analytics thread may log too).
std::mutex g_faultMutex;
std::string g_fault;
std::string g_lastError;  // the game's last error line, for a failure report

// How far the monkey got: the scenes it saw and the widgets it pressed.
struct Reach {
    std::set<std::string> scenes;
    std::set<std::string> widgets;
};
Reach g_reach;

// ---------------------------------------------------------------- one episode

std::string quoted(const std::string& s) {
    if (!s.empty() && s.find_first_of(" \t\"\\") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string pixels(Vec2 p) {
    return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// The keys the game reads (driving axes, shortcuts, the back key) and a few it does not.
const char* const kKeys[] = {"Escape", "Return", "Space", "Up", "Down",      "Left",
                             "Right",  "W",      "A",     "S",  "D",         "E",
                             "Q",      "R",      "F",     "G",  "H",         "T",
                             "V",      "Y",      "M",     "P",  "LeftShift", "LeftControl",
                             "Tab",    "1",      "2",     "F1", "Backspace", "RightControl"};

struct Widget {
    GameObject* object;
    Selectable* selectable;
    Rect rect;
};

class Monkey {
  public:
    Monkey(ScenarioRunner& runner, const std::string& scene, uint64_t seed, int trailFd,
           long faultAt)
        : runner_(runner),
          ctx_(runner),
          scene_(scene),
          seed_(seed),
          trailFd_(trailFd),
          faultAt_(faultAt) {
        // The stream depends on the seed and the scene, so each scene of a seed plays its own.
        uint64_t h = 1469598103934665603ull;
        for (char c : scene)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        state_ = seed * 0x9E3779B97F4A7C15ull ^ h;
        touchEpisode_ = below(3) == 0;
        ctx_.file = "monkey";
    }

    // Plays the episode: the scene, then the actions; stops early when keepGoing says so.
    // Returns "" or what went wrong.
    template <class KeepGoing>
    std::string play(long actions, KeepGoing keepGoing) {
        std::memset(g_note.lines, 0, sizeof g_note.lines);
        g_note.next = 0;
        action_ = 0;
        noteEpisode();
        try {
            if (below(2)) savedProgress();
            line("load " + quoted(scene_));
            for (action_ = 0; action_ < actions && keepGoing(); ++action_) {
                noteEpisode();
                if (action_ + 1 == faultAt_) ::raise(SIGSEGV);
                act();
                if (long n = below(11); n > 0) line("step " + std::to_string(n));
                restartAfterQuit();
            }
            for (const std::string& k : heldKeys_)
                line("key up " + k);
            heldKeys_.clear();
            line("step");
            // The replay of the trail checks that it ended where the monkey did.
            line("expect scene " + quoted(SceneManager::activeSceneName()));
        } catch (const ScenarioError& e) {
            return e.message;
        } catch (const std::exception& e) {
            return std::string("an exception left the game: ") + e.what();
        }
        return "";
    }
    long actionsPlayed() const { return action_; }

  private:
    // ---- randomness (splitmix64: the same stream on every platform)
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    long below(long n) { return n <= 0 ? 0 : static_cast<long>(next() % static_cast<uint64_t>(n)); }
    double between(double a, double b) {
        return a + (b - a) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }

    void noteEpisode() {
        char buf[512];
        if (action_ == 0 && g_note.lines[0][0] == 0)
            std::snprintf(buf, sizeof buf, "scene %s, seed %" PRIu64 ", loading the scene",
                          scene_.c_str(), seed_);
        else
            std::snprintf(buf, sizeof buf, "scene %s, seed %" PRIu64 ", action %ld", scene_.c_str(),
                          seed_, action_ + 1);
        copyInto(g_note.episode, sizeof g_note.episode, buf);
        std::snprintf(buf, sizeof buf, "monkey --scene %s --seed %" PRIu64 " --actions %ld",
                      quoted(scene_).c_str(), seed_, std::max(1L, action_ + 1));
        copyInto(g_note.replay, sizeof g_note.replay, buf);
    }

    void record(const std::string& text) {
        copyInto(g_note.lines[g_note.next], kLineLength, text);
        g_note.next = (g_note.next + 1) % kKeptLines;
        if (trailFd_ >= 0) {
            std::string l = text + "\n";
            if (::write(trailFd_, l.data(), l.size()) < 0) trailFd_ = -1;
        }
        if (g_verbose) std::printf("monkey: %s\n", text.c_str());
    }
    void comment(const std::string& text) { record("# " + text); }
    void line(const std::string& text) {
        record(text);
        ::alarm(kHangSeconds);
        runner_.runText(ctx_, text);
        ::alarm(0);
        if (!SceneManager::activeSceneName().empty())
            g_reach.scenes.insert(SceneManager::activeSceneName());
        std::string fault;
        {
            std::lock_guard lock(g_faultMutex);
            fault.swap(g_fault);
        }
        if (!fault.empty()) throw ScenarioError{"the game logged a fault: " + fault};
    }

    // Half the episodes start from progress a player could have saved: levels and missions
    // unlocked, coins, vehicles bought, the privacy answer given.
    void savedProgress() {
        comment("saved progress");
        auto set = [&](const char* key, long value) {
            line(std::string("store set ") + key + " " + std::to_string(value));
        };
        static const long cash[] = {0, 250, 1200, 5000, 100000};
        long level = below(12);
        set(keys::InitialState, 1);
        set(keys::CashPref, cash[below(5)]);
        set(keys::LevelOpen, level);
        set(keys::Locks, level + below(12 - level));
        set(keys::CurrentLevel, below(12));
        set(keys::MissionOpen, 1 + below(5));
        for (const char* k : {keys::Mission2, keys::Mission3, keys::Mission4, keys::Enemy1})
            set(k, below(5));
        for (const char* k : {keys::Tank2Buy, keys::Tank3Buy, keys::Gun4, keys::Gun5,
                              keys::AdsRemoved, keys::FirstTime, keys::ConsentAd})
            set(k, below(2));
        set(keys::TankSelected, below(5));
        set(keys::Diamonds, below(500));
        set(keys::Coins, below(1000));
        set(keys::Gems, below(1000));
    }

    // A game that asks to quit is started again, as a player would: its first scene.
    void restartAfterQuit() {
        bool quit = World::get().quitRequested();
        if (quit && !quitSeen_) {
            comment("the game asked to quit: start it again");
            line("load #0");
        }
        quitSeen_ = World::get().quitRequested();
    }

    // The widgets a player could press now: shown, interactable, on the screen.
    std::vector<Widget> widgets() const {
        std::vector<Widget> out;
        Rect screen(0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height()));
        for (const UiElement& e : UiRouter::elementsInDrawOrder()) {
            if (!e.selectable || !e.selectable->isInteractableNow()) continue;
            if (e.rect.width < 1 || e.rect.height < 1 || !screen.contains(e.rect.center()))
                continue;
            out.push_back({e.object, e.selectable, e.rect});
        }
        return out;
    }
    // The scenario path that names the widget's object, or "" when a path would name another.
    std::string pathOf(GameObject* obj) const {
        std::string p = obj->path();
        try {
            if (ctx_.findObject(p) == obj) return p;
        } catch (const ScenarioError&) {
        }
        return "";
    }
    Vec2 randomPoint() {
        return {static_cast<float>(below(Screen::width())),
                static_cast<float>(below(Screen::height()))};
    }
    Vec2 pointIn(const Rect& r) {
        return {static_cast<float>(r.x + between(0.1, 0.9) * r.width),
                static_cast<float>(r.y + between(0.1, 0.9) * r.height)};
    }
    // A widget's point, or a random one when nothing is shown.
    Vec2 target(const std::vector<Widget>& ws, std::string* what) {
        if (ws.empty() || below(5) == 0) {
            if (what) *what = "somewhere";
            return randomPoint();
        }
        const Widget& w = ws[static_cast<size_t>(below(static_cast<long>(ws.size())))];
        g_reach.widgets.insert(w.object->path());
        if (what) *what = w.object->path();
        return below(2) ? w.rect.center() : pointIn(w.rect);
    }
    bool useTouch() { return touchEpisode_ && below(2) == 0; }

    void act() {
        static const int weights[] = {30, 12, 9, 10, 4, 12, 5, 10, 3, 2, 2, 1};
        long total = 0;
        for (int w : weights)
            total += w;
        long pick = below(total);
        int kind = 0;
        while (pick >= weights[kind])
            pick -= weights[kind++];
        switch (kind) {
            case 0:
                return clickWidget();
            case 1:
                return holdAt();
            case 2:
                return drag();
            case 3:
                return tap();
            case 4:
                return twoFingers();
            case 5:
                return keyPress();
            case 6:
                return keyToggle();
            case 7:
                return line("run " + seconds(between(0.2, 4.0)));
            case 8:
                return changeScene();
            case 9:
                return holdThroughSceneChange();
            case 10:
                return strayInput();
            default:
                return frameTime();
        }
    }

    void clickWidget() {
        auto ws = widgets();
        if (ws.empty()) return tap();
        const Widget& w = ws[static_cast<size_t>(below(static_cast<long>(ws.size())))];
        g_reach.widgets.insert(w.object->path());
        std::string path = pathOf(w.object);
        if (!path.empty()) return line("click " + quoted(path));
        comment("click " + w.object->path());
        Vec2 p = w.rect.center();
        line("pointer " + pixels(p) + " down");
        line("pointer " + pixels(p) + " up");
    }

    void tap() {
        Vec2 p = randomPoint();
        if (useTouch()) {
            line("touch begin 1 " + pixels(p));
            line("touch end 1 " + pixels(p));
        } else {
            line("pointer " + pixels(p) + " down");
            line("pointer " + pixels(p) + " up");
        }
    }

    void holdAt() {
        std::string what;
        Vec2 p = target(widgets(), &what);
        std::string t = seconds(between(0.05, 3.0));
        comment("hold " + what + " " + t);
        if (useTouch()) {
            line("touch begin 2 " + pixels(p));
            line("run " + t);
            line("touch end 2 " + pixels(p));
        } else {
            line("pointer " + pixels(p) + " down");
            line("run " + t);
            line("pointer " + pixels(p) + " up");
        }
    }

    // From a widget (a slider, a button) or anywhere, through a few points, let go somewhere.
    void drag() {
        auto ws = widgets();
        std::vector<Widget> sliders;
        for (const Widget& w : ws)
            if (dynamic_cast<Slider*>(w.selectable)) sliders.push_back(w);
        std::string what;
        Vec2 from = !sliders.empty() && below(2) ? target(sliders, &what) : target(ws, &what);
        comment("drag from " + what);
        bool touch = useTouch();
        int moves = 2 + static_cast<int>(below(8));
        Vec2 p = from;
        line(touch ? "touch begin 3 " + pixels(p) : "pointer " + pixels(p) + " down");
        for (int i = 0; i < moves; ++i) {
            Vec2 d{static_cast<float>(between(-200, 200)), static_cast<float>(between(-120, 120))};
            p = {std::clamp(p.x + d.x, 0.0f, static_cast<float>(Screen::width() - 1)),
                 std::clamp(p.y + d.y, 0.0f, static_cast<float>(Screen::height() - 1))};
            line("step " + std::to_string(1 + below(4)));
            line(touch ? "touch move 3 " + pixels(p) : "pointer " + pixels(p));
        }
        line("step");
        line(touch ? "touch end 3 " + pixels(p) : "pointer " + pixels(p) + " up");
    }

    // Two fingers at once (one drives, one steers), let go in either order.
    void twoFingers() {
        if (!touchEpisode_) return holdAt();
        auto ws = widgets();
        std::string a, b;
        Vec2 p = target(ws, &a), q = target(ws, &b);
        comment("two fingers on " + a + " and " + b);
        line("touch begin 4 " + pixels(p));
        if (below(2)) line("step " + std::to_string(below(20)));
        line("touch begin 5 " + pixels(q));
        line("run " + seconds(between(0.1, 2.5)));
        if (below(2)) {
            line("touch end 4 " + pixels(p));
            line("step " + std::to_string(below(10)));
            line("touch end 5 " + pixels(q));
        } else {
            line("touch end 5 " + pixels(q));
            line("touch end 4 " + pixels(p));
        }
    }

    const char* randomKey() { return kKeys[below(sizeof kKeys / sizeof kKeys[0])]; }

    void keyPress() {
        std::string k = randomKey();
        if (heldKeys_.count(k)) return line("key up " + k);
        line("key down " + k);
        if (below(3)) line("run " + seconds(between(0.0, 2.0)));
        line("key up " + k);
    }

    // A key held down across the next actions (driving while pressing buttons), or let go.
    void keyToggle() {
        std::string k = randomKey();
        if (heldKeys_.erase(k)) return line("key up " + k);
        heldKeys_.insert(k);
        line("key down " + k);
    }

    void changeScene() {
        const auto& list = SceneManager::buildList();
        if (list.empty()) return;
        long i = below(static_cast<long>(list.size()));
        line(below(2) ? "load #" + std::to_string(i)
                      : "load " + quoted(list[static_cast<size_t>(i)]));
    }

    // A finger or the button held down while the scene changes under it, let go after.
    void holdThroughSceneChange() {
        std::string what;
        Vec2 p = target(widgets(), &what);
        comment("hold " + what + " through a scene change");
        bool touch = useTouch();
        line(touch ? "touch begin 6 " + pixels(p) : "pointer " + pixels(p) + " down");
        line("step " + std::to_string(below(10)));
        changeScene();
        line("step " + std::to_string(below(10)));
        line(touch ? "touch end 6 " + pixels(p) : "pointer " + pixels(p) + " up");
    }

    // Input out of order, as a window can deliver it after a focus change: a release with no
    // press, a finger that moves or ends without having begun, one that begins twice.
    void strayInput() {
        Vec2 p = randomPoint();
        long kind = below(5);
        if (!touchEpisode_ && kind != 3) kind = 0;  // no touch in a mouse episode
        switch (kind) {
            case 0:
                return line("pointer " + pixels(p) + " up");
            case 1:
                return line("touch end 7 " + pixels(p));
            case 2:
                return line("touch move 7 " + pixels(p));
            case 3: {
                std::string k = randomKey();
                if (heldKeys_.count(k)) return;
                return line("key up " + k);
            }
            default:
                line("touch begin 8 " + pixels(p));
                line("step");
                line("touch begin 8 " + pixels(randomPoint()));
                line("step");
                line("touch end 8 " + pixels(p));
        }
    }

    // A slow machine for a while (frames up to the longest the game replays), or normal again.
    void frameTime() {
        static const char* const times[] = {"0.0166667", "0.0333333", "0.1", "0.25", "0.5"};
        line(std::string("frame-time ") + times[below(5)]);
    }

    ScenarioRunner& runner_;
    ScenarioContext ctx_;
    std::string scene_;
    uint64_t seed_;
    int trailFd_;
    long faultAt_;
    uint64_t state_ = 0;
    bool touchEpisode_ = false;
    bool quitSeen_ = false;
    long action_ = 0;
    std::set<std::string> heldKeys_;
};

// ---------------------------------------------------------------- the run

bool parse(int argc, char** argv, Options& o) {
    auto number = [](const char* s, double& out) {
        char* end = nullptr;
        out = std::strtod(s, &end);
        return *s && !*end && std::isfinite(out) && out >= 0;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose" || a == "--heap-profile") {
            (a == "--verbose" ? o.verbose : o.heapProfile) = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "monkey: unknown option %s, or it needs a value\n", a.c_str());
            return false;
        }
        const char* v = argv[++i];
        double n = 0;
        bool isNumber = number(v, n);
        if (a == "--scene" && *v)
            o.scene = v;
        else if (a == "--trail" && *v)
            o.trail = v;
        else if (a == "--seed" && isNumber && n == std::floor(n) && n < 1e15)
            o.seed = static_cast<uint64_t>(n);
        else if (a == "--seeds" && isNumber && n >= 1 && n <= 1e6 && n == std::floor(n))
            o.seeds = static_cast<int>(n);
        else if (a == "--actions" && isNumber && n >= 1 && n <= 1e9 && n == std::floor(n))
            o.actions = static_cast<long>(n);
        else if (a == "--seconds" && isNumber && n > 0 && n <= 7 * 86400)
            o.seconds = n;
        else if (a == "--fault-at" && isNumber && n >= 1 && n == std::floor(n) && n <= 1e9)
            o.faultAt = static_cast<long>(n);
        else if (a == "--sample" && isNumber && n >= 1)
            o.sample = n;
        else {
            std::fprintf(stderr, "monkey: bad option %s %s\n", a.c_str(), v);
            return false;
        }
    }
    return true;
}

std::vector<std::string> scenesToPlay(const Options& o) {
    if (!o.scene.empty()) return {o.scene};
    std::vector<std::string> out;
    for (const std::string& s : SceneManager::buildList())
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

int run(const Options& o) {
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    const bool soak = o.seconds > 0;

    std::vector<std::string> scenes = scenesToPlay(o);
    if (scenes.empty()) {
        std::fprintf(stderr, "monkey: the scene list is empty\n");
        return 1;
    }
    Log::setSink([](const LogLine& l) {
        if (g_verbose)
            std::printf("%s%s\n", l.level == LogLevel::Error ? "error: " : "", l.text.c_str());
        if (l.level != LogLevel::Error) return;
        g_errors.add(l.text);
        std::lock_guard lock(g_faultMutex);
        g_lastError = l.text;
        if (isScriptFault(l.text) && g_fault.empty()) g_fault = l.text;
    });
    ScenarioRunner runner;
    if (soak) {
        // Each scene loaded once before the clock starts: the meshes and pictures that the game
        // keeps once made fill their caches here, so what grows later is growth.
        for (const std::string& scene : SceneManager::buildList()) {
            freshScenarioState();
            ScenarioContext ctx(runner);
            try {
                runner.runText(ctx, "load " + quoted(scene));
                runner.runText(ctx, "step 30");
            } catch (const ScenarioError&) {
                // played (and reported) as an episode
            }
            endScenarioState();
        }
        started = Clock::now();
    }
    long totalActions = 0, episodes = 0;
    double nextSample = std::min(o.sample, 60.0);
    // Samples during play (a scene loaded) every --sample seconds; the heap also between
    // episodes, when nothing is loaded and nothing should be left.
    MemorySample atStart = MemorySample::now(), firstMinute, last;
    bool haveFirstMinute = false;
    double highest = 0, heapBetweenFirst = -1, heapBetweenLast = -1;
    std::printf("monkey: %zu scenes, %ld actions each, from seed %" PRIu64 "%s\n", scenes.size(),
                o.actions, o.seed, soak ? (", for " + seconds(o.seconds) + " s").c_str() : "");
    std::printf("monkey: resident memory at the start%s %.1f MB, heap in use %.1f MB\n",
                soak ? " (each scene loaded once)" : "", atStart.resident, atStart.heap);
    std::fflush(stdout);

    int failures = 0;
    for (uint64_t seed = o.seed;; ++seed) {
        if (!soak && seed >= o.seed + static_cast<uint64_t>(o.seeds)) break;
        for (const std::string& scene : scenes) {
            if (soak && elapsed() >= o.seconds) break;
            int trailFd = -1;
            if (!o.trail.empty()) {
                trailFd = ::open(o.trail.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (trailFd < 0) std::fprintf(stderr, "monkey: cannot write %s\n", o.trail.c_str());
            }
            freshScenarioState();
            {
                std::lock_guard lock(g_faultMutex);
                g_fault.clear();
                g_lastError.clear();
            }
            Monkey monkey(runner, scene, seed, trailFd, o.faultAt);
            std::string failure = monkey.play(o.actions, [&] {
                if (!soak) return true;
                double t = elapsed();
                if (t >= nextSample) {
                    MemorySample m = MemorySample::now();
                    if (!haveFirstMinute && t >= 60) {
                        firstMinute = m;
                        haveFirstMinute = true;
                    }
                    if (haveFirstMinute) highest = std::max(highest, m.resident);
                    last = m;
                    std::printf(
                        "monkey: %.0f s, %ld actions, resident %.1f MB, heap %.1f MB "
                        "(meshes kept %.1f MB)\n",
                        t, totalActions + monkey.actionsPlayed(), m.resident, m.heap, m.meshes);
                    std::fflush(stdout);
                    nextSample += o.sample;
                }
                return t < o.seconds;
            });
            ::alarm(0);
            endScenarioState();
            if (trailFd >= 0) ::close(trailFd);
            totalActions += monkey.actionsPlayed();
            ++episodes;
            if (haveFirstMinute) {
                heapBetweenLast = MemorySample::now().heapBesidesMeshes();
                if (heapBetweenFirst < 0) heapBetweenFirst = heapBetweenLast;
            }
            if (!failure.empty()) {
                ++failures;
                reportCrash(("failure: " + failure).c_str());
                g_reported = 0;
                std::lock_guard lock(g_faultMutex);
                if (!g_lastError.empty())
                    std::fprintf(stderr, "monkey: the game's last error line: %s\n",
                                 g_lastError.c_str());
                if (trailFd >= 0) {
                    // Kept aside, as the next episode writes the trail afresh.
                    std::string stem = o.trail;
                    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".scn") == 0)
                        stem.resize(stem.size() - 4);
                    std::string kept =
                        stem + "-failed-" + scene + "-" + std::to_string(seed) + ".scn";
                    if (std::rename(o.trail.c_str(), kept.c_str()) == 0)
                        std::fprintf(stderr, "monkey: its trail is %s\n", kept.c_str());
                }
            } else if (!soak) {
                std::printf("monkey: %s, seed %" PRIu64 ": %ld actions, fine\n", scene.c_str(),
                            seed, monkey.actionsPlayed());
                std::fflush(stdout);
            }
        }
        if (soak && elapsed() >= o.seconds) break;
    }

#if MONKEY_SANITIZED
    // Between episodes nothing of a scene is left: what is live is kept by the program.
    if (o.heapProfile) __sanitizer_print_memory_profile(100, 60);
#endif
    std::printf("monkey: %ld episodes, %ld actions in %.0f s, %d failed\n", episodes, totalActions,
                elapsed(), failures);
    std::string seen;
    for (const std::string& sc : g_reach.scenes)
        seen += (seen.empty() ? "" : ", ") + sc;
    std::printf("monkey: %zu scenes reached (%s), %zu distinct buttons and sliders pressed\n",
                g_reach.scenes.size(), seen.c_str(), g_reach.widgets.size());
    if (g_errors.total > 0) {
        std::printf("monkey: the game wrote %ld error lines, %zu distinct:\n", g_errors.total,
                    g_errors.counts.size());
        for (auto& [text, n] : g_errors.counts)
            std::printf("  %ldx %s\n", n, text.c_str());
    }
    if (soak) {
        auto growth = [](double from, double to) { return 100.0 * (to - from) / from; };
        if (haveFirstMinute) {
            std::printf(
                "monkey: resident memory after the first minute %.1f MB, at the end "
                "%.1f MB (growth %+.1f %%), highest %.1f MB\n",
                firstMinute.resident, last.resident, growth(firstMinute.resident, last.resident),
                highest);
            std::printf(
                "monkey: heap in use after the first minute %.1f MB, at the end %.1f MB "
                "(growth %+.1f %%); of it meshes kept %.1f MB and %.1f MB\n",
                firstMinute.heap, last.heap, growth(firstMinute.heap, last.heap),
                firstMinute.meshes, last.meshes);
        } else {
            std::printf("monkey: the run was shorter than a minute: no growth figures\n");
        }
        if (heapBetweenFirst > 0)
            std::printf(
                "monkey: heap in use between episodes besides the meshes kept, after the "
                "first minute %.1f MB, at the end %.1f MB (growth %+.1f %%)\n",
                heapBetweenFirst, heapBetweenLast, growth(heapBetweenFirst, heapBetweenLast));
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace dig

int main(int argc, char** argv) {
    dig::Options o;
    if (!dig::parse(argc, argv, o)) return 2;
    dig::g_verbose = o.verbose;
    dig::installCrashHandlers();
    dig::registerAllModules();
    return dig::run(o);
}
