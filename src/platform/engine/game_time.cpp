/*
 * Holds the process's clocks in one shared State that beginFrame advances and the accessors read.
 * Between beginFixedStep and endFixedStep deltaTime gives the fixed step, so those two calls must
 * be paired.
 */
#include "platform/engine/game_time.h"

#include <algorithm>

namespace dig {
namespace {
struct State {
    float delta = 0, unscaled = 0, scale = 1;
    double time = 0, fixedTime = 0, real = 0;
    long frames = 0;
    bool inFixed = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

float Time::deltaTime() {
    return st().inFixed ? fixedDeltaTime : st().delta;
}
float Time::unscaledDeltaTime() {
    return st().unscaled;
}
double Time::time() {
    return st().time;
}
double Time::realtimeSinceStartup() {
    return st().real;
}
float Time::timeScale() {
    return st().scale;
}
void Time::setTimeScale(float f) {
    st().scale = std::max(0.0f, f);
}
long Time::frameCount() {
    return st().frames;
}
bool Time::inFixedStep() {
    return st().inFixed;
}

// With a scale of 0.5, a 1 s stall gives 0.25 s unscaled and 0.125 s of game time, while real time
// grows by the whole second.
void Time::beginFrame(float realDelta) {
    State& s = st();
    s.unscaled = std::clamp(realDelta, 0.0f, maxFrameDelta);
    s.delta = s.unscaled * s.scale;
    s.time += s.delta;
    s.real += realDelta > 0 ? realDelta : 0;
    s.frames++;
}
void Time::beginFixedStep() {
    st().inFixed = true;
}
void Time::endFixedStep() {
    st().inFixed = false;
}
void Time::resetForTests() {
    st() = State{};
}

}  // namespace dig
