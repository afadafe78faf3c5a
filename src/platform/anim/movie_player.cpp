/*
 * Loads a movie description and steps through its pictures by elapsed time. All methods share the
 * single MovieState behind ms(). playFullScreen fills and checks a separate state before swapping
 * it in, advance moves the time and lets showFrame pick the picture, and endFrame releases the
 * widgets once a movie has ended.
 */
#include "platform/anim/movie_player.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/engine/content_files.h"
#include "platform/engine/content_json.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_router.h"

namespace dig {

namespace {
struct Frame {
    std::string picture;
    float seconds = 0.5f;
    float spin = 0;
};
struct MovieState {
    bool playing = false;
    std::string name;
    Color background{0, 0, 0, 1};
    MovieControlMode mode = MovieControlMode::Full;
    std::vector<Frame> frames;
    std::string caption;
    float length = 0;
    float elapsed = 0;
    std::string picture;
    float spin = 0;
};
MovieState& ms() {
    static MovieState s;
    return s;
}

// Drops the extension only when the last dot is in the file name: "loading.mp4" gives
// "movies/loading.json", while "v1.2/intro" keeps its dot.
std::string fileOf(const std::string& name) {
    std::string base = name;
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && base.find('/', dot) == std::string::npos)
        base = base.substr(0, dot);
    return "movies/" + base + ".json";
}

// Finds the frame for the elapsed time within the repeating cycle. With frames of 0.5 s and 1 s,
// elapsed 2.2 is 0.7 into the cycle, so the second frame shows, 0.2 s in; a spin of 360 gives 72
// degrees. The spin starts from 0 with each frame.
void showFrame() {
    MovieState& s = ms();
    s.picture.clear();
    s.spin = 0;
    float cycle = 0;
    for (const Frame& f : s.frames)
        cycle += f.seconds;
    // Covers a movie without frames, and keeps fmod from a zero divisor.
    if (cycle <= 0) return;
    float t = std::fmod(s.elapsed, cycle), start = 0;
    for (const Frame& f : s.frames) {
        if (t < start + f.seconds) {
            s.picture = f.picture;
            s.spin = f.spin * (t - start);
            return;
        }
        start += f.seconds;
    }
}
}  // namespace

// Each failure returns before ms() is assigned, so a movie already playing goes on undisturbed.
bool MoviePlayer::playFullScreen(const std::string& name, Color background, MovieControlMode mode) {
    std::string file = fileOf(name);
    // A name that isSafeName rejects is not read and is reported like a missing file.
    auto text = ContentFiles::isSafeName(file) ? ContentFiles::read(file) : std::nullopt;
    if (!text) {
        Log::error("movie \"" + name + "\": " + file + " is missing");
        return false;
    }
    // Nested past the limit, a value would be copied recursively below (value() copies).
    if (auto at = jsonTooDeep(*text)) {
        Log::error("movie \"" + name + "\": " + file + ": " + *at + ": " + jsonTooDeepReason());
        return false;
    }
    MovieState next;
    try {
        auto j = nlohmann::json::parse(*text);
        for (const auto& f : j.value("frames", nlohmann::json::array()))
            next.frames.push_back({f.value("picture", std::string()), f.value("seconds", 0.5f),
                                   f.value("spin", 0.0f)});
        next.caption = j.value("caption", std::string());
        float sum = 0;
        for (const Frame& f : next.frames)
            sum += f.seconds;
        // Without its own "seconds", the movie lasts for one pass through its frames.
        next.length = j.value("seconds", sum);
        // 1e39 seconds read as infinity: a movie that never ends would hold the game.
        bool finite = std::isfinite(next.length) && std::isfinite(sum);
        for (const Frame& f : next.frames)
            finite = finite && std::isfinite(f.spin);
        // Thrown into the handler below, so bad numbers are logged and refused like malformed
        // JSON.
        if (!finite) throw std::range_error("a number is past what a float holds");
    } catch (const std::exception& e) {
        Log::error("movie \"" + name + "\": " + file + ": " + e.what());
        return false;
    }
    // A length of zero or less is still accepted and returns true, but nothing plays and the
    // widgets are not blocked.
    next.playing = next.length > 0;
    next.name = name;
    next.background = background;
    next.mode = mode;
    ms() = next;
    showFrame();
    UiRouter::setBlocked(next.playing && mode != MovieControlMode::Hidden);
    return true;
}

namespace {
// The widgets stay blocked to the end of the frame, so the touch that ends a movie does
// not also press the button under it.
void finish() {
    // Only the flag changes; the name, caption and last picture stay readable until the next movie
    // or reset.
    ms().playing = false;
}
}  // namespace

// Unlike a movie ending inside advance, an explicit stop releases the widgets at once.
void MoviePlayer::stop() {
    finish();
    UiRouter::setBlocked(false);
}

void MoviePlayer::endFrame() {
    if (!ms().playing && UiRouter::blocked()) UiRouter::setBlocked(false);
}
bool MoviePlayer::isPlaying() {
    return ms().playing;
}
const std::string& MoviePlayer::movieName() {
    return ms().name;
}
Color MoviePlayer::background() {
    return ms().background;
}
const std::string& MoviePlayer::currentPicture() {
    return ms().picture;
}
float MoviePlayer::currentSpinDegrees() {
    return ms().spin;
}
const std::string& MoviePlayer::caption() {
    return ms().caption;
}
float MoviePlayer::elapsed() {
    return ms().elapsed;
}
float MoviePlayer::length() {
    return ms().length;
}
MovieControlMode MoviePlayer::mode() {
    return ms().mode;
}

void MoviePlayer::advance(float dt) {
    MovieState& s = ms();
    if (!s.playing) return;
    // Checked before time is added, so input cancels the movie even in the step that would have
    // ended it.
    if (s.mode == MovieControlMode::CancelOnInput) {
        bool touched = false;
        for (const Touch& t : Input::touches())
            touched |= t.phase == TouchPhase::Began;
        if (touched || Input::getMouseButtonDown(0) || Input::anyKeyDown()) {
            finish();
            return;
        }
    }
    s.elapsed += dt;
    if (s.elapsed >= s.length) {
        finish();
        return;
    }
    showFrame();
}

void MoviePlayer::reset() {
    ms() = MovieState{};
    UiRouter::setBlocked(false);
}

}  // namespace dig
