/*
 * Looks up the current world afresh on each call and hands the arguments on unchanged to its
 * physics system, which picks up moved transforms before it searches. With no current world, the
 * overlap list is empty.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    World* w = World::Current();
    if (!w) return false;
    return w->GetSystem<PhysicsSystem>().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    World* w = World::Current();
    if (!w) return {};
    return w->GetSystem<PhysicsSystem>().OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace engine
