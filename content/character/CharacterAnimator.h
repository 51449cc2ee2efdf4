// The animation controller shared by every person in the town: the player's
// parameters (walking, the four rides, the dances, the "yeah" cheer), the
// workers' ("state" and the "yayA" / "yayB" cheers), and the states the
// CharacterRig poses from them.
#pragma once

#include <string_view>

#include "engine/anim/Animator.h"

namespace content {

struct CharacterStates {
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Walk = "Walk";
    static constexpr std::string_view Ride = "Ride";  // standing on a board or scooter
    static constexpr std::string_view Dance = "Dance";
    static constexpr std::string_view RunningMan = "DanceRunningMan";
    static constexpr std::string_view Dispose = "GarbageDispose";
    static constexpr std::string_view Cheer = "Cheer";
    static constexpr std::string_view Wave = "Wave";
    static constexpr std::string_view Carry = "Carry";
};

// Declares the parameters, states and transitions on a fresh animator (an
// animator that already has states is left as it is).
void SetUpCharacterAnimator(engine::Animator& animator);

// The looping state the parameters ask for right now, ignoring a cheer: what a
// cheer returns to, and what the legs do while the arms cheer.
std::string_view DesiredCharacterState(const engine::Animator& animator);

}  // namespace content
