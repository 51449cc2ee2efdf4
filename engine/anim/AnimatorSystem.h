// Runs every active animator's state machine once per frame, in the
// after-update phase: after the game's Update has set the parameters and
// before LateUpdate, where pose code reads the states.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World&) {}

    // Called by the animator itself when it wakes; destroyed ones drop out.
    void Add(Animator& animator);
    size_t AnimatorCount() const { return _animators.size(); }

    void AfterUpdate(float dt, float unscaledDt) override;

private:
    std::vector<Ref<Animator>> _animators;
};

}  // namespace engine
