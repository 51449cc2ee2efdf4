// The game's scenes in build order: 0 the splash, 1 the town.
#pragma once

#include "content/Town.h"
#include "engine/core/World.h"

namespace content {

// The renderer's own test scene, outside the game's build order.
constexpr int kShowcaseScene = 100;

void RegisterScenes(engine::World& world, const SceneOptions& options = {});

}  // namespace content
