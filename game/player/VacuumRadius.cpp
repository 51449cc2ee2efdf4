#include "game/player/VacuumRadius.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"

namespace game {

void VacuumRadius::Awake() {
    if (!sphereCollider) sphereCollider = gameObject().GetComponent<engine::SphereCollider>();
}

void VacuumRadius::Update() {
    engine::SphereCollider* sphere = sphereCollider.Get();
    GameController* gc = GameController::Instance;
    if (!sphere || !gc) return;
    float radius = _gameData.GetVacuumRadius(gc->levelVacuum);
    // Only real changes: a resized sphere is refiled in the broadphase.
    if (sphere->radius() != radius) sphere->SetRadius(radius);
}

}  // namespace game
