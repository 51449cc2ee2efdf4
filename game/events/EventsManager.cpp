/*
 * Keeps the first hub across scene loads and destroys later ones, whose OnDestroy must leave the
 * live Instance untouched.
 */
#include "game/events/EventsManager.h"

#include "engine/core/World.h"

namespace game {

void EventsManager::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void EventsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
