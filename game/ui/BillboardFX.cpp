#include "game/ui/BillboardFX.h"

#include "engine/camera/Camera.h"

namespace game {

void BillboardFX::Start() {
    if (auto* cam = engine::Camera::main()) {
        camPosition = cam->transform().position();
        camRotation = cam->transform().rotation();
    }
}

// Looks at its own position plus the camera's forward, with the camera's up:
// it faces the same way as the camera, on a root object or a child alike.
void BillboardFX::Update() {
    const glm::vec3 forward = camRotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = camRotation * glm::vec3(0, 1, 0);
    transform().LookAt(transform().position() + forward, up);
}

}  // namespace game
