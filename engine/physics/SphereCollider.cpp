/*
 * Turns a sphere's local centre and radius into a world-space shape, and reports a changed radius
 * through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

void SphereCollider::SetRadius(float r) {
    if (r == _radius) return;
    _radius = r;
    ShapeChanged();
}

ColliderShape SphereCollider::ComputeShape(const glm::mat4& m) const {
    float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    // A negative radius counts as 0; 0.5 under axis scales 1, 3 and 2 gives 1.5.
    return ColliderShape::Sphere(c, std::max(_radius, 0.0f) * scale);
}

}  // namespace engine
