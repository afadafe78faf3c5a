/*
 * Each factory packs a kind of wait with its data, and co_await writes them into the coroutine's
 * promise, to be read by whatever decides when to resume it.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace dig {

// Rethrows to learn the exception's type. Nothing escapes, so the routine goes on to its final
// suspend as after a normal return.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("timed sequence stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("timed sequence stopped by an unknown error");
    }
}

namespace detail {
// Never ready, so even waitSeconds(0) suspends.
bool WaitAwaiter::await_ready() const noexcept {
    return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
    p.pred = pred;
    p.other = other;
    using W = Routine::promise_type::Wait;
    // Stored as an absolute deadline: waitSeconds(2) at game time 10 gives 12.
    if (kind == W::GameTime) p.until = Time::time() + amount;
    if (kind == W::RealTime) p.until = Time::realtimeSinceStartup() + amount;
}
}  // namespace detail

using W = Routine::promise_type::Wait;
detail::WaitAwaiter waitSeconds(float s) {
    return {W::GameTime, s, {}, {}};
}
detail::WaitAwaiter waitRealSeconds(float s) {
    return {W::RealTime, s, {}, {}};
}
detail::WaitAwaiter nextFrame() {
    return {W::Frame, 0, {}, {}};
}
detail::WaitAwaiter waitUntil(std::function<bool()> c) {
    return {W::Until, 0, std::move(c), {}};
}
detail::WaitAwaiter waitFor(RoutineHandle other) {
    return {W::Other, 0, {}, std::move(other)};
}

}  // namespace dig
