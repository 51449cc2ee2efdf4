/*
 * Looks at a point ahead along the camera's own direction, not at the camera, so labels anywhere
 * on the screen stay parallel to each other.
 */
#include "game/player/FaceCam.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "game/core/GameController.h"

namespace game {

void FaceCam::Update() {
    engine::Camera* cam = nullptr;
    if (GameController* gc = GameController::Instance) cam = gc->mainCamera.Get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace game
