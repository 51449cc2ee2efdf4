// The short ways to the services that the game controller's source files
// (GameController*.cpp) all call. Only those files include this.
#pragma once

#include "game/core/Collaborators.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game::controller {

inline EventsManager* Hub() { return EventsManager::Instance; }
inline SFXManager* Sfx() { return SFXManager::Instance; }
inline IPlayerController* Player() { return IPlayerController::Instance; }

}  // namespace game::controller
