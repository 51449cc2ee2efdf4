/*
 * Forwards a collider's lifecycle and shape edits to the physics system it is registered with.
 * While it is unregistered, an edit only changes the stored field, and the body lookup walks up
 * from the object instead.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
}

Bounds Collider::bounds() const { return ComputeShape(transform().localToWorldMatrix()).bounds(); }

Rigidbody* Collider::attachedRigidbody() const {
    return _system ? _system->AttachedBody(*this) : PhysicsSystem::FindBody(gameObject());
}

void Collider::OnEnable() { world().GetSystem<PhysicsSystem>().Register(*this); }

void Collider::OnDisable() {
    if (_system) _system->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (_system) _system->ShapeChanged(*this);
}

}  // namespace engine
