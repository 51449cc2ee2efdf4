// A particle effect: emits particles over time and in bursts from a shape,
// moves them (speed, gravity) and ages them, colouring and sizing them over
// their life. Game code plays and stops it and may read and rewrite the live
// particles (the vacuum bends them into its nozzle); the renderer draws them
// as camera-facing quads.
//
// Frame phase: ParticleSystemSim advances every active system once per frame
// in the after-update phase, on scaled time × simulationSpeed, so particles
// written back in Update move on from there the same frame.
//
// Playing: Play starts a cycle of `duration` seconds (repeated when looping).
// Stop ends the emission; by default the live particles finish their lives and
// the system counts as playing until the last one has died. A system whose
// object is hidden neither moves nor draws; hiding clears it, and showing it
// again plays it afresh when playOnAwake is set.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleTypes.h"

namespace engine {

class ParticleSystem : public Component {
public:
    // ---- main ---------------------------------------------------------------
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;          // plays whenever its object becomes active
    MinMaxFloat startLifetime{5.0f};  // seconds
    MinMaxFloat startSpeed{5.0f};     // units per second along the shape's direction
    MinMaxFloat startSize{1.0f};      // world units across
    MinMaxColor startColor{glm::vec4(1.0f)};
    float gravityModifier = 0.0f;  // × 9.81 units/s² downward (world -y)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;  // emission beyond this many live particles is dropped

    // ---- modules ------------------------------------------------------------
    ParticleEmission emission;
    ParticleShape shape;
    ParticleGradient colorOverLifetime;  // multiplies the start colour
    ParticleCurve sizeOverLifetime;      // multiplies the start size

    // ---- control ------------------------------------------------------------
    // `withChildren` also reaches the particle systems of the child objects.
    // Play on a playing system does nothing; on a stopping one it emits again.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, whether playing or not (the particles then live out).
    void Emit(int count);
    // Advances the system by `seconds` of its own time (× simulationSpeed).
    void Simulate(float seconds);

    // True from Play until it was stopped (or its last cycle ended) and its
    // last particle died.
    bool isPlaying() const { return _state != State::Stopped; }
    bool isEmitting() const { return _state == State::Playing; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    bool IsAlive() const { return isPlaying() || !_particles.empty(); }
    float time() const { return _time; }  // seconds into the current cycle

    // ---- live particles -----------------------------------------------------
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Copies up to out.size() live particles; returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces every live particle by these (at most maxParticles). A particle
    // written with no remaining lifetime dies at the next step.
    void SetParticles(std::span<const Particle> in);
    std::span<const Particle> particles() const;
    // Where a particle is in the world, whatever the simulation space.
    glm::vec3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping };

    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitWindow(float from, float to);
    void Spawn(int count);
    void Refresh(Particle& p) const;
    void RefreshLooks() const;
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    // Sizes and colours over the lifetime are only read to draw (or by
    // GetParticles): a step marks them stale and a read brings them up to date.
    mutable std::vector<Particle> _particles;
    mutable bool _looksStale = false;
    State _state = State::Stopped;
    float _time = 0.0f;
    float _rateCarry = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace engine
