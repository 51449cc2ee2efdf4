// Base of every collision volume. A collider is solid (bodies are pushed out of
// it) or a trigger (it only reports who enters and leaves). It takes part in
// physics while it is active and enabled: it joins the physics system in
// OnEnable and leaves it in OnDisable, which ends its trigger contacts without
// an exit call.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    // Read at every physics step, so it may be switched at any time; a contact
    // of two colliders at rest (asleep, or static) sees the switch once one of
    // them wakes, moves or is refiled, as a contact between them that has not
    // begun does.
    bool isTrigger = false;

    // Offset of the shape from the object's origin, in the object's local axes
    // (scaled and rotated with it).
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& c);

    // World-space axis-aligned extent, from the transform as it is now.
    Bounds bounds() const;
    // The body that moves this collider: the nearest enabled Rigidbody on its
    // object or an ancestor, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // World-space shape for the given local-to-world matrix of its object.
    virtual ColliderShape ComputeShape(const glm::mat4& localToWorld) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Size fields call this so that a collider that does not move is still
    // refiled in the broadphase when its shape changes.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    glm::vec3 _center{0.0f};
    PhysicsSystem* _system = nullptr;  // set while registered
    uint32_t _proxy = 0;
};

}  // namespace engine
