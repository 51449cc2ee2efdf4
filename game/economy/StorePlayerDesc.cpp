/*
 * Opens the panel in playerUI when the player enters and hides it on leaving; other colliders are
 * ignored, and without a hub nothing happens.
 */
#include "game/economy/StorePlayerDesc.h"

#include "engine/physics/Collider.h"
#include "game/events/EventsManager.h"

namespace game {

void StorePlayerDesc::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* hub = EventsManager::Instance) hub->OnShowUI(playerUI, 0);
}

void StorePlayerDesc::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* hub = EventsManager::Instance) hub->OnHideUI(playerUI, 0);
}

}  // namespace game
