// The game's scenes in build order: 0 the splash, 1 the town.
#pragma once

#include "engine/core/World.h"

namespace content {

void RegisterScenes(engine::World& world);

}  // namespace content
