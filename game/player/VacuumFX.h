// Bends a particle effect into the vacuum's nozzle: every frame each particle's
// distance to the target shrinks by the share of life it has left, so it
// reaches the nozzle as its life ends.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

class VacuumFX : public engine::Component {
public:
    static constexpr size_t kMaxParticles = 1000;

    engine::Ref<engine::GameObject> Target;      // where the particles flow to
    engine::Ref<engine::ParticleSystem> system;  // empty: the effect on this object

private:
    // Scratch records shared by every stream, made once per run.
    static std::vector<engine::Particle>& particles();

public:
    int count = 0;  // live particles this frame

    // Plays the effect, or switches this off when there is none.
    void Start() override;
    void Update() override;
};

}  // namespace game
