// Timed sequences as C++20 coroutines:
//
//   Routine GameSetup::LevelDelay(float time) {
//       co_await waitSeconds(time);
//       ...
//   }
//   startRoutine(LevelDelay(2));   // the first step runs at once, inside this call
//
// Later steps resume between frames (after every-frame updates), count game time, and stop
// for good when their owner's object is hidden or destroyed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace dig {

// Shared between a running routine and whoever started it.
struct RoutineState {
    bool done = false;
};
using RoutineHandle = std::shared_ptr<const RoutineState>;

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, GameTime, RealTime, Frame, Until, Other };
        Wait wait = Wait::None;
        double until = 0;
        long frame = 0;
        std::function<bool()> pred;
        RoutineHandle other;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    Routine::promise_type::Wait kind;
    double amount = 0;
    std::function<bool()> pred;
    RoutineHandle other;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (held while the speed factor is 0); at least one frame.
detail::WaitAwaiter waitSeconds(float seconds);
// Waits real seconds, whatever the speed factor.
detail::WaitAwaiter waitRealSeconds(float seconds);
// Resumes in the next frame.
detail::WaitAwaiter nextFrame();
// Resumes in the first frame in which the condition holds (tested between frames).
detail::WaitAwaiter waitUntil(std::function<bool()> condition);
// Resumes once another routine has finished.
detail::WaitAwaiter waitFor(RoutineHandle other);

}  // namespace dig
