/*
 * Registers with the CameraSystem when enabled, taking a fresh activation number each time, and
 * works out its pose only when UpdateState is called.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"

namespace engine {

void VirtualCamera::OnEnable() {
    CameraSystem& system = world().GetSystem<CameraSystem>();
    system.Add(*this);
    _activation = system.NextActivation();
}

void VirtualCamera::Prioritize() { _activation = world().GetSystem<CameraSystem>().NextActivation(); }

VirtualCamera::State VirtualCamera::UpdateState() {
    Transform& t = transform();
    if (GameObject* target = follow.Get()) t.SetPosition(target->transform().position() + followOffset);
    // Aiming comes after following because the direction depends on the new position.
    if (GameObject* aim = lookAt.Get()) t.LookAt(aim->transform().position() + aimOffset);
    return {t.position(), t.rotation(), fieldOfView};
}

}  // namespace engine
