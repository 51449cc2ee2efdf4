// The toy side of the town: a toy machine per material (an intake with a
// flap, a smoking body, a belt up to the output spot where the toy spins),
// the toy offer popup and the group of toy icons that fly to the HUD.
// Sizes in metres; the machine faces -z, where the player walks up, and its
// output spot stands to its right (+x).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace content {

// Where the toy waits, from the machine's origin: walk here to take it.
inline constexpr glm::vec3 kToyOutputSpot{5.2f, 0.0f, -1.0f};
// Where the player stands to load the machine.
inline constexpr glm::vec3 kToyIntake{0.0f, 0.0f, -2.0f};

engine::Template ToyMachine(game::TrashType material);
// A bag of sorted material riding the toy machine's belt.
engine::Template ToyConveyorBag(game::TrashType material);
// The offer of a finished toy (the controller's UIToy).
engine::Template ToyPopup();
// Three toy icons with all four models each (the controller's itemToyGroupTemplate).
engine::Template ToyIconGroup();

}  // namespace content
