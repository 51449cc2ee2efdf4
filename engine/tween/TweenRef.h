// A handle that holds on to one tween across frames: empty once the tween has
// completed, been killed or been dropped with its target, so it is safe to
// keep in a component and test every frame.
#pragma once

#include <cstdint>

namespace engine {

class Tween;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(const Tween& tween);  // implicit: TweenRef r = Tween::Scale(...).SetLoops(-1);

    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Looks the tween up in the current world; null when it is no longer live.
    Tween* Get() const;
    void Kill(bool complete = false);
    void Reset() { _id = 0; }
    uint64_t id() const { return _id; }

private:
    uint64_t _id = 0;
};

}  // namespace engine
