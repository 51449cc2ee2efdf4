#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& s) {
    if (s == _size) return;
    _size = s;
    ShapeChanged();
}

ColliderShape BoxCollider::ComputeShape(const glm::mat4& m) const {
    static const glm::vec3 kUnit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 axes[3];
    glm::vec3 half;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 col(m[i]);
        float len = glm::length(col);
        // A zero scale flattens the box on that axis; any axis will do for it.
        axes[i] = len > 1e-12f ? col / len : kUnit[i];
        half[i] = std::abs(_size[i]) * 0.5f * len;
    }
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    return ColliderShape::Box(c, axes, half);
}

}  // namespace engine
