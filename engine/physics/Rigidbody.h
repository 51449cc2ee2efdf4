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
class Rigidbody;

// A body setting that a sleeping body must hear about: it reads as its value,
// and assigning it lets the physics system check whether the body wakes.
// Assign the whole value; a write to one part (velocity.y = 1) goes unheard.
class BodyVector : public glm::vec3 {
public:
    explicit BodyVector(Rigidbody& owner) : _owner(&owner) {}
    BodyVector(const BodyVector&) = delete;
    BodyVector& operator=(const BodyVector& v) { return *this = static_cast<const glm::vec3&>(v); }
    BodyVector& operator=(const glm::vec3& v);
    BodyVector& operator+=(const glm::vec3& v) { return *this = *this + v; }

private:
    Rigidbody* _owner;
};

class BodyFlag {
public:
    BodyFlag(Rigidbody& owner, bool value) : _owner(&owner), _value(value) {}
    BodyFlag(const BodyFlag&) = delete;
    BodyFlag& operator=(const BodyFlag& v) { return *this = v._value; }
    BodyFlag& operator=(bool v);
    operator bool() const { return _value; }

private:
    Rigidbody* _owner;
    bool _value;
};

enum class ForceMode {
    Force,           // newtons, applied over the next step (scaled by dt / mass)
    Acceleration,    // m/s², applied over the next step, whatever the mass
    Impulse,         // N·s, changes velocity at once by force / mass
    VelocityChange,  // m/s, changes velocity at once
};

class Rigidbody : public Component {
public:
    BodyFlag useGravity{*this, true};
    BodyFlag isKinematic{*this, false};
    BodyVector velocity{*this};  // m/s; ignored while kinematic
    float mass = 1.0f;           // kg; shares push-outs between two dynamic bodies
    float drag = 0.0f;           // 1/s: the share of velocity lost per second

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body's object now; the next physics step sees it there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class BodyVector;
    friend class BodyFlag;
    void SettingChanged();
    glm::vec3 _acceleration{0.0f};     // forces gathered for the next step, per unit mass
    PhysicsSystem* _system = nullptr;  // set while registered
    uint32_t _slot = 0;
};

}  // namespace engine
