// A tween channel for a plain value (float, glm vectors, colours as glm::vec4)
// reached through a getter and a setter, so any module can tween its own
// properties without the tween library knowing about them.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenChannel.h"

namespace engine {

template <typename T>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(std::function<T()> getter, std::function<void(const T&)> setter, const T& to)
        : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}

    void Begin(bool relative) override {
        _start = _getter ? _getter() : T{};
        _end = relative ? _start + _to : _to;
    }

    void Apply(float eased, int loop) override {
        // Written so that 0 and 1 give the start and end values exactly.
        T v = _start * (1.0f - eased) + _end * eased;
        if (loop != 0) v = v + (_end - _start) * static_cast<float>(loop);
        if (_setter) _setter(v);
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _to;
    T _start{};
    T _end{};
};

}  // namespace engine
