// Scene queries for game code: ray casts (the pointer picking things in the
// town) and sphere overlaps, on the current world's physics. Layers are the
// objects' GameObject::layer, selected by a mask with bit 1 << layer.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t AllLayers = ~0u;

    // Nearest hit within maxDistance (metres; INFINITY for no limit). Triggers
    // are skipped unless hitTriggers. False, with `hit` untouched, when nothing
    // is hit or there is no current world.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool hitTriggers = false);
    // Colliders that touch the sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = AllLayers,
                                                bool hitTriggers = true);
};

}  // namespace engine
