/*
 * Awake sets the sphere's radius to 1, and an entry by the player raises up to two events on the
 * hub; the trigger stays armed, so coming back raises them again.
 */
#include "game/player/GarbageAreaGroup.h"

#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void GarbageAreaGroup::Awake() {
    _sphereCollider = GetComponent<engine::SphereCollider>();
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(1.0f);
}

void GarbageAreaGroup::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    EventsManager* hub = EventsManager::Instance;
    if (!hub) return;
    GameController* gc = GameController::Instance;
    // Raised before the area's own event; a tutorialStatus of -1 or a missing controller skips it.
    if (nameId == kRobotArea && gc && gc->tutorialStatus != -1) hub->OnGameEvent(GameEvents::TutoToyMachineFound);
    if (eventToTrigger != GameEvents::NotImportant) hub->OnGameEvent(eventToTrigger);
}

}  // namespace game
