#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the frame goes on. Its runner names it in the log.
    try {
        throw;
    } catch (const std::exception& e) { error = e.what()[0] ? e.what() : "an exception"; } catch (...) {
        error = "an exception that is not a std::exception";
    }
}

const std::string& Routine::Error() const {
    static const std::string kNone;
    return _h ? _h.promise().error : kNone;
}

bool Routine::Resume() {
    if (Done()) return false;
    _h.promise().wait = Wait::None;
    _h.resume();
    return !_h.done();
}

bool Routine::Tick(float scaledDelta, float unscaledDelta) {
    if (Done()) return false;
    auto& p = _h.promise();
    switch (p.wait) {
        case Wait::None:
        case Wait::Frame: return Resume();
        case Wait::Scaled:
            p.remaining -= scaledDelta;
            if (p.remaining <= 0.0f) return Resume();
            return true;
        case Wait::Realtime:
            p.remaining -= unscaledDelta;
            if (p.remaining <= 0.0f) return Resume();
            return true;
        case Wait::Until:
            if (!p.until || p.until()) {
                p.until = nullptr;
                return Resume();
            }
            return true;
        case Wait::Child: {
            Routine child(p.child);  // borrow: give the handle back below
            bool more = child.Tick(scaledDelta, unscaledDelta);
            child._h = {};
            if (more) return true;
            return Resume();
        }
    }
    return true;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The child starts at once, like any routine, and the parent waits only if
    // the child did not finish in that first step.
    if (!child->Resume()) return false;
    auto& p = parent.promise();
    p.wait = Wait::Child;
    p.child = child->_h;
    return true;
}

}  // namespace engine
