/*
 * Stores writes to a body's settings and the forces added to it, then reports them to the physics
 * system, which may wake a sleeper. Moves go to the transform instead. Enabling registers the
 * body; disabling unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

BodyVector& BodyVector::operator=(const glm::vec3& v) {
    // Stored before the owner is told, so BodyChanged already finds the new value.
    glm::vec3::operator=(v);
    _owner->SettingChanged();
    return *this;
}

BodyFlag& BodyFlag::operator=(bool v) {
    _value = v;
    _owner->SettingChanged();
    return *this;
}

void Rigidbody::SettingChanged() {
    if (_system) _system->BodyChanged(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // With zero or negative mass, Force and Impulse add nothing while the other two modes still
    // act; mass 2 turns a force of 10 into 5.
    float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force: _acceleration += force * invMass; break;
        case ForceMode::Acceleration: _acceleration += force; break;
        case ForceMode::Impulse: velocity += force * invMass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
    SettingChanged();
}

void Rigidbody::MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const glm::quat& r) { transform().SetRotation(r); }
glm::vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::OnEnable() { world().GetSystem<PhysicsSystem>().Register(*this); }

void Rigidbody::OnDisable() {
    if (_system) _system->Unregister(*this);
}

}  // namespace engine
