/*
 * Pulls the live particles of an effect towards a target by reading them into a buffer, moving
 * each one and writing them back every frame.
 */
#include "game/player/VacuumFX.h"

#include <span>

#include "engine/core/GameObject.h"

namespace game {

// All instances overwrite this buffer, so its contents hold only within one Update.
std::vector<engine::Particle>& VacuumFX::particles() {
    static std::vector<engine::Particle> buffer(kMaxParticles);
    return buffer;
}

void VacuumFX::Start() {
    if (!system) system = gameObject().GetComponent<engine::ParticleSystem>();
    if (!system) {
        SetEnabled(false);
        return;
    }
    system->Play();
}

void VacuumFX::Update() {
    engine::ParticleSystem* fx = system.Get();
    engine::GameObject* target = Target.Get();
    if (!fx || !target) return;
    std::vector<engine::Particle>& buffer = particles();
    count = fx->GetParticles(std::span<engine::Particle>(buffer));
    if (count == 0) return;
    const glm::vec3 to = target->transform().position();
    const bool local = fx->simulationSpace == engine::ParticleSimulationSpace::Local;
    const engine::Transform& placement = fx->transform();
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = buffer[static_cast<size_t>(i)];
        // The target is in world space, so locally simulated particles are converted here and back
        // below.
        glm::vec3 at = local ? placement.TransformPoint(p.position) : p.position;
        // With 1.5 of 2 seconds left this is 0.75: a particle 4 units away moves to 3.
        float t = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 0.0f;
        glm::vec3 next = to + (at - to) * t;
        p.position = local ? placement.InverseTransformPoint(next) : next;
    }
    fx->SetParticles(std::span<const engine::Particle>(buffer.data(), static_cast<size_t>(count)));
}

}  // namespace game
