// What a ray cast reports about the nearest collider it met. The collider
// pointer is for the length of the caller's frame step only: keep a Ref if the
// hit must be remembered.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // unit length, facing the ray's origin
    float distance = 0.0f;   // metres from the ray's origin

    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace engine
