/*
 * Ages, moves and emits the particles of one emitter. Timed emission runs from Simulate through
 * EmitWindow, which turns a slice of the cycle into a count, to Spawn; Emit goes straight to Spawn
 * in whatever state the system is. A playing system turns Stopping when its cycle ends or it is
 * told to stop, and Stopped once no particle is left. Size and colour are worked out late:
 * Simulate only marks them stale, and GetParticles and particles() refresh them before handing
 * particles out.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystemSim.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 1e-3f;  // keeps a zero duration from wrapping forever

}  // namespace

void ParticleSystem::Awake() { world().GetSystem<ParticleSystemSim>().Add(*this); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// Nothing survives a disable, so after re-enabling the system stays stopped unless playOnAwake is
// set or Play is called.
void ParticleSystem::OnDisable() {
    _particles.clear();
    _state = State::Stopped;
}

// ---- control ---------------------------------------------------------------

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps._particles.clear();
        // A playing system keeps emitting after a clear; a stopping one was only waiting for its
        // last particles.
        if (ps._state == State::Stopping) ps._state = State::Stopped;
    });
}

void ParticleSystem::PlaySelf() {
    // Playing again does not restart a running cycle. From Stopping it does: the clock returns to
    // zero and the particles still alive are kept.
    if (_state == State::Playing) return;
    _state = State::Playing;
    _time = 0.0f;
    _rateCarry = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Clearing comes first so that the two checks below can take a playing system to Stopped in
    // one call.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
    if (_state == State::Playing) _state = State::Stopping;
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;
}

void ParticleSystem::Emit(int count) { Spawn(count); }

// ---- simulation ------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
    float dt = std::max(seconds, 0.0f) * std::max(simulationSpeed, 0.0f);
    if (dt <= 0.0f) return;

    for (Particle& p : _particles) p.remainingLifetime -= dt;
    // Written as a negation so that a NaN lifetime is removed as well.
    std::erase_if(_particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });

    glm::vec3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are stored in the emitter's frame, so world down has to be turned into it.
    if (simulationSpace == ParticleSimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    for (Particle& p : _particles) {
        // Velocity changes before position: from rest, with dt 0.1 and modifier 1, the particle
        // gets -0.981 and moves -0.0981 in this same step.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    _looksStale = true;

    if (_state == State::Playing) {
        float cycle = std::max(duration, kShortestCycle);
        float from = _time;
        float to = _time + dt;
        if (looping) {
            // A long step may pass several cycle ends; every cycle fires its bursts.
            for (int guard = 0; to >= cycle && guard < 1000; ++guard) {
                EmitWindow(from, cycle);
                from = 0.0f;
                to -= cycle;
            }
            // Matters only when the guard ran out: the time beyond one cycle is dropped.
            to = std::min(to, cycle);
            EmitWindow(from, to);
            _time = to;
        } else if (to >= cycle) {
            EmitWindow(from, cycle);
            _time = cycle;
            _state = State::Stopping;
        } else {
            EmitWindow(from, to);
            _time = to;
        }
    }
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;
}

// Emits what falls into [from, to) of the current cycle.
void ParticleSystem::EmitWindow(float from, float to) {
    if (!emission.enabled || to <= from) return;
    // The fraction is carried between windows so low rates still emit: rate 10 at 0.016 s adds
    // 0.16 a step, and the seventh step reaches 1.12, emits one and keeps 0.12.
    _rateCarry += std::max(emission.rateOverTime, 0.0f) * (to - from);
    int n = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= static_cast<float>(n);

    float cycle = std::max(duration, kShortestCycle);
    for (const ParticleBurst& b : emission.bursts) {
        if (b.count <= 0) continue;
        if (b.repeatInterval <= 0.0f || b.cycles == 1) {
            // The half-open window makes a burst on a boundary fire once: time 0.5 belongs to
            // [0.5, 0.6), not to [0.4, 0.5).
            if (b.time >= from && b.time < to) n += b.count;
            continue;
        }
        // Occurrences at time + k × interval, k counted from the first that can be in the window.
        int k = std::max(0, static_cast<int>(std::floor((from - b.time) / b.repeatInterval)));
        for (;; ++k) {
            // A cycles value of zero or less sets no limit, so the burst repeats until the cycle
            // ends.
            if (b.cycles > 0 && k >= b.cycles) break;
            float t = b.time + static_cast<float>(k) * b.repeatInterval;
            if (t >= to || t >= cycle) break;
            if (t >= from) n += b.count;
        }
    }
    Spawn(n);
}

void ParticleSystem::Spawn(int count) {
    // Negative when maxParticles was lowered below the live count. Particles that find no room are
    // dropped, not postponed.
    int room = std::max(maxParticles, 0) - static_cast<int>(_particles.size());
    count = std::min(count, room);
    if (count <= 0) return;

    bool world = simulationSpace == ParticleSimulationSpace::World;
    glm::quat worldRotation = world ? transform().rotation() : glm::quat(1, 0, 0, 0);
    const float spread = glm::radians(shape.angle);
    for (int i = 0; i < count; ++i) {
        glm::vec3 pos(0.0f);
        glm::vec3 dir(0.0f, 0.0f, 1.0f);
        switch (shape.type) {
            case ParticleShapeType::Sphere: {
                dir = Random::OnUnitSphere();
                // The cube root fills the volume evenly: a value of 0.125 gives half the radius,
                // which encloses an eighth of the sphere.
                float r = shape.emitFromShell ? shape.radius : shape.radius * std::cbrt(Random::Value());
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                glm::vec2 c = Random::InsideUnitCircle();
                pos = glm::vec3(c.x * shape.radius, c.y * shape.radius, 0.0f);
                float len = glm::length(c);
                float tilt, azimuth;
                if (shape.radius > 1e-5f && len > 1e-5f) {
                    // Farther from the axis, more tilted: the spray opens like a cone.
                    tilt = spread * len;
                    azimuth = std::atan2(c.y, c.x);
                } else {
                    // Without a usable offset the direction is drawn at random; the square root
                    // keeps tilts from crowding around the axis.
                    tilt = spread * std::sqrt(Random::Value());
                    azimuth = Random::Range(0.0f, glm::two_pi<float>());
                }
                dir = glm::vec3(std::sin(tilt) * std::cos(azimuth), std::sin(tilt) * std::sin(azimuth), std::cos(tilt));
                break;
            }
            case ParticleShapeType::Box:
                pos = (glm::vec3(Random::Value(), Random::Value(), Random::Value()) - glm::vec3(0.5f)) * shape.boxSize;
                break;
        }
        pos = shape.position + shape.rotation * pos;
        dir = shape.rotation * dir;

        Particle p;
        float speed = startSpeed.Sample();
        if (world) {
            p.position = transform().TransformPoint(pos);
            p.velocity = worldRotation * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        p.startLifetime = std::max(startLifetime.Sample(), 1e-4f);
        p.remainingLifetime = p.startLifetime;
        p.startSize = startSize.Sample();
        p.startColor = startColor.Sample();
        // Needed here because an Emit between steps does not mark the looks stale, so no later
        // refresh would fill them in.
        Refresh(p);
        _particles.push_back(p);
    }
}

void ParticleSystem::RefreshLooks() const {
    if (!_looksStale) return;
    _looksStale = false;
    for (Particle& p : _particles) Refresh(p);
}

void ParticleSystem::Refresh(Particle& p) const {
    // Runs from 0 at birth to 1 at death: 0.5 s left of 2 s gives 0.75.
    float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    age = std::clamp(age, 0.0f, 1.0f);
    p.size = p.startSize * sizeOverLifetime.Evaluate(age);
    p.color = p.startColor * colorOverLifetime.Evaluate(age);
}

// ---- live particles --------------------------------------------------------

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    RefreshLooks();
    size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    size_t n = std::min(in.size(), static_cast<size_t>(std::max(maxParticles, 0)));
    _particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    // The caller's size and colour last until the next Simulate that advances time; after it they
    // are recomputed from startSize and startColor.
    _looksStale = false;  // taken as written
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;
}

// The span views the live list, so it must not be kept across calls that add or remove particles.
std::span<const Particle> ParticleSystem::particles() const {
    RefreshLooks();
    return _particles;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace engine
