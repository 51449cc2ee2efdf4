// Advances every active particle system once per frame, in the after-update
// phase, on scaled time: a paused game freezes its effects.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

class ParticleSystemSim : public WorldSystem {
public:
    explicit ParticleSystemSim(World&) {}

    // Called by the system itself when it wakes; destroyed ones drop out.
    void Add(ParticleSystem& system);
    size_t SystemCount() const { return _systems.size(); }
    // Live particles of every active system (the renderer's budget, the benchmarks).
    int LiveParticleCount() const;

    void AfterUpdate(float dt, float unscaledDt) override;

private:
    std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace engine
