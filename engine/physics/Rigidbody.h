// A physics body: it makes the colliders on its object and below it one moving
// thing. A dynamic body falls with gravity, rests on the ground and is pushed
// out of solid colliders; a kinematic body is moved only by code but still
// meets triggers. Read and integrated in the physics phase of the frame.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsSystem;

enum class ForceMode {
    Force,           // newtons, applied over the next step (scaled by dt / mass)
    Acceleration,    // m/s², applied over the next step, whatever the mass
    Impulse,         // N·s, changes velocity at once by force / mass
    VelocityChange,  // m/s, changes velocity at once
};

class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};  // m/s; ignored while kinematic
    float mass = 1.0f;         // kg; shares push-outs between two dynamic bodies
    float drag = 0.0f;         // 1/s: the share of velocity lost per second

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body's object now; the next physics step sees it there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    glm::vec3 _acceleration{0.0f};  // forces gathered for the next step, per unit mass
    PhysicsSystem* _system = nullptr;  // set while registered
    uint32_t _slot = 0;
};

}  // namespace engine
