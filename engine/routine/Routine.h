// Timed routines: a member function returning Routine is a C++20 coroutine
// that waits in game time and resumes in the frame loop, after every Update
// and before every LateUpdate. Components start them by name
// (Component::StartRoutine) and stop every running copy of a name at once.
// A routine runs synchronously up to its first co_await when started, and dies
// with its component (or when the component's object is deactivated).
//
//   co_await WaitForSeconds(s)          scaled time; never resumes while timeScale is 0
//   co_await WaitForSecondsRealtime(s)  unscaled time
//   co_await NextFrame()                the next frame's resume point
//   co_await WaitUntil(pred)            checked once per frame
//   co_await OtherRoutine()             runs the child to its end first
#pragma once

#include <functional>
#include <string>
#include <utility>
#include "engine/routine/Coroutine.h"

namespace engine {

class Routine {
public:
    enum class Wait { None, Frame, Scaled, Realtime, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        float remaining = 0.0f;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // owned by the awaiting Routine object

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Set when the body threw: the routine has ended, and whoever runs it
        // reports this with the routine's name and owner.
        std::string error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    // Why the routine stopped early; empty while it runs and after a normal end.
    const std::string& Error() const;

    // Runs the routine up to its next suspension. Returns true while it has more to do.
    bool Resume();
    // Advances the routine by one frame of the given steps; resumes it when its wait is over.
    bool Tick(float scaledDelta, float unscaledDelta);

    // Awaiting a routine inside another routine runs it to its end first.
    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return child->Done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

private:
    void Release() {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }
    Handle _h;
};

namespace detail {
struct WaitAwaiter {
    Routine::Wait kind;
    float seconds = 0.0f;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.remaining = seconds;
        p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {Routine::Wait::Scaled, seconds, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {Routine::Wait::Realtime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {Routine::Wait::Frame, 0.0f, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {Routine::Wait::Until, 0.0f, std::move(pred)};
}

}  // namespace engine
