/*
 * Steps the registered systems that are enabled and alive once per AfterUpdate, skipping those
 * being destroyed, and drops references whose object is gone after the loop.
 */
#include "engine/fx/ParticleSystemSim.h"

#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleSystemSim::Add(ParticleSystem& system) { _systems.emplace_back(&system); }

int ParticleSystemSim::LiveParticleCount() const {
    int n = 0;
    for (const auto& r : _systems)
        if (auto* ps = r.Get(); ps && ps->isActiveAndEnabled()) n += ps->particleCount();
    return n;
}

void ParticleSystemSim::AfterUpdate(float dt, float) {
    bool stale = false;
    // Indexing against the current size stays valid if a step adds systems to the list.
    for (size_t k = 0; k < _systems.size(); ++k) {
        ParticleSystem* ps = _systems[k].Get();
        if (!ps) {
            stale = true;
            continue;
        }
        if (ps->IsDestroying() || !ps->isActiveAndEnabled() || !ps->IsAlive()) continue;
        ps->Simulate(dt);
    }
    if (stale) std::erase_if(_systems, [](const Ref<ParticleSystem>& r) { return !r.IsValid(); });
}

}  // namespace engine
