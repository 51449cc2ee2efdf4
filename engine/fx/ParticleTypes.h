// The values a particle system is set up with (constants or ranges, colour and
// size over a particle's life, bursts, emitter shape) and the live particle
// record that game code reads and writes back.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class ParticleSimulationSpace {
    Local,  // particles ride along with the system's object
    World,  // particles stay where they were born when the object moves
};

enum class ParticleShapeType {
    Sphere,  // anywhere inside the radius, flying outward
    Cone,    // from a disc of the radius, flying along +z, spread by the angle
    Box,     // anywhere inside the box, flying along +z
};

enum class ParticleSystemStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // live particles vanish at once
};

// A constant, or a uniform random value between two bounds for each particle.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    float Sample() const;
};

// A constant colour, or a random blend between two (RGBA, 0..1).
struct MinMaxColor {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};
    MinMaxColor() = default;
    MinMaxColor(const glm::vec4& constant) : min(constant), max(constant) {}
    MinMaxColor(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}
    glm::vec4 Sample() const;
};

// Colour keys over a particle's life (0 = born, 1 = dies), blended linearly.
// No keys: white, which leaves the start colour as it is.
struct ParticleGradient {
    struct Key {
        float time;
        glm::vec4 color;
    };
    std::vector<Key> keys;  // in time order
    glm::vec4 Evaluate(float t) const;
};

// A factor over a particle's life, keys blended linearly. No keys: 1.
struct ParticleCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // in time order
    float Evaluate(float t) const;
};

// `count` particles at `time` seconds into each cycle of the system, repeated
// `cycles` times `repeatInterval` seconds apart (cycles 0: until the cycle ends).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone spread, degrees from its axis
    glm::vec3 boxSize{1.0f};
    bool emitFromShell = false;  // sphere: on the surface only
    // Placement of the shape relative to the system's object.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One live particle. Position and velocity are in the system's simulation
// space (local to its object, or world).
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};        // units per second
    float remainingLifetime = 0.0f;  // seconds; the particle dies when it reaches 0
    float startLifetime = 1.0f;      // seconds it was born with
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    // Current look, recomputed every step from the start values and the
    // over-life settings: write the start values to change them for good.
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

}  // namespace engine
