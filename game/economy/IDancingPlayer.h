// What the machines ask of the character besides the controller's own calls:
// ending the unloading dance when a machine is full or the backpack is empty.
// The character implements it next to IPlayerController; until it does, the
// machines skip the call.
#pragma once

#include "game/core/Collaborators.h"

namespace game {

class IDancingPlayer {
public:
    virtual ~IDancingPlayer() = default;
    virtual void StopDancing() = 0;

    // The registered character, when it dances.
    static IDancingPlayer* Get() { return dynamic_cast<IDancingPlayer*>(IPlayerController::Instance); }
};

}  // namespace game
