// The people and helpers of the town, placed once the rest of the play scene
// stands (inside its batch): workmen with their load zones (one for every
// built area but ZoneB, which has the crane), the hireable
// worker by the first coin machine, the garbage crane of ZoneB, townspeople,
// the price bubbles over the stores, the simple trash spawners and trash-area
// triggers, and the rats that wait for a notification.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace content {

// Needs the spawn points grouped per area ("<Area> Trash"), the coin machines
// and the stores built; the player is the body townspeople face.
void BuildTownLife(engine::World& world);

// The container of an area's spawn points.
std::string TrashContainerName(int area);

}  // namespace content
