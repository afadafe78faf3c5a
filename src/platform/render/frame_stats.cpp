/*
 * Collects the times of the last 60 frames and draws their average, the worst one and the latest
 * draw counts as one line of text. The state is one function-local object shared by the static
 * methods: record fills it, and draw reads it only while the overlay is visible.
 */
#include <cstdio>
#include <deque>

#include "platform/render/overlay_sources.h"

namespace dig {
namespace {
struct State {
    std::deque<float> times;
    float worst = 0;
    int drawCalls = 0;
    long triangles = 0;
    bool visible = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void FrameStats::record(float seconds, int drawCalls, long triangles) {
    State& s = st();
    s.times.push_back(seconds);
    while (s.times.size() > 60)
        s.times.pop_front();
    // Found anew over the window, so a slow frame stops counting once 60 newer ones have pushed it
    // out.
    s.worst = 0;
    for (float t : s.times)
        s.worst = std::max(s.worst, t);
    s.drawCalls = drawCalls;
    s.triangles = triangles;
}

void FrameStats::setVisible(bool on) {
    st().visible = on;
}
void FrameStats::reset() {
    // This also hides the overlay, since a fresh State starts with visible false.
    st() = State{};
}
bool FrameStats::visible() {
    return st().visible;
}

float FrameStats::averageMs() {
    State& s = st();
    if (s.times.empty()) return 0;
    float sum = 0;
    for (float t : s.times)
        sum += t;
    return sum / static_cast<float>(s.times.size()) * 1000.0f;
}

void FrameStats::draw(UiDrawList& out, int w, int h) {
    if (!visible()) return;
    State& s = st();
    float ms = averageMs();
    char line[160];
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  worst %.1f ms  |  %d draws  %ld triangles",
                  ms, ms > 0 ? 1000.0f / ms : 0.0f, s.worst * 1000.0f, s.drawCalls, s.triangles);
    // A height of 720 gives size 16; below 540 the minimum of 12 holds.
    float size = std::max(12.0f, static_cast<float>(h) / 45.0f);
    UiRect box{8, static_cast<float>(h) - size * 1.8f - 8, static_cast<float>(w) * 0.6f,
               size * 1.8f};
    out.rect(box, {0, 0, 0, 0.55f});
    out.text({box.x + size * 0.4f, box.y, box.w, box.h}, line, size, {0.7f, 1, 0.6f, 1},
             TextAlign::Left, TextVAlign::Middle);
}

}  // namespace dig
