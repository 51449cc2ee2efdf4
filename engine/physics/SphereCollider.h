// A ball-shaped collision volume: trigger spheres such as the vacuum's reach
// and the areas of the town. The radius grows with the largest axis of the
// object's world scale, as a sphere cannot be squashed.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : _radius(r) { isTrigger = trigger; }

    float radius() const { return _radius; }  // metres, before scaling; default 0.5
    void SetRadius(float r);

    ColliderShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
