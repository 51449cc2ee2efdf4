// The world-space form of one collider, recomputed from its transform by the
// physics step: a sphere, or a box as an oriented box (centre, three unit axes,
// half extents). Every overlap, push-out and ray test works on these.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

struct ColliderShape {
    enum class Kind : uint8_t { Sphere, Box };

    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.0f;                                    // sphere only
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box only, unit length
    glm::vec3 half{0.0f};                                   // box only, along axis[i]

    static ColliderShape Sphere(const glm::vec3& c, float r);
    static ColliderShape Box(const glm::vec3& c, const glm::vec3 axes[3], const glm::vec3& halfExtents);

    Bounds bounds() const;
    void Translate(const glm::vec3& d) { center += d; }

    // Touching counts as overlapping.
    bool Overlaps(const ColliderShape& o) const;
    bool OverlapsSphere(const glm::vec3& c, float r) const;
    // Shortest move of this shape that takes it out of `o`; false when they are
    // apart. `push` points away from `o`.
    bool Penetration(const ColliderShape& o, glm::vec3& push) const;
    // First entry of the ray origin + t * dir (dir unit length) with t in
    // [0, maxDistance]. A ray that starts inside the shape does not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& t, glm::vec3& normal) const;
};

}  // namespace engine
