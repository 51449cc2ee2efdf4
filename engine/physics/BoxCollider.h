// A box-shaped collision volume: walls, counters, drop zones. The box turns
// with the object, and overlaps are tested on the oriented box itself (not on
// an axis-aligned box around it), so a turned zone covers exactly its floor.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& s, bool trigger = false) : _size(s) { isTrigger = trigger; }

    // Edge lengths in the object's local axes, before scaling; default 1 x 1 x 1.
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& s);

    ColliderShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
