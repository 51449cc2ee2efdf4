// The town as scenes: the splash scene that holds what lives for the whole
// run, and the play scene with the game controller and the town around it.
#pragma once

#include "engine/core/World.h"

namespace content {

// Build index 0: the event hub (kept across scene loads) and the start-up.
void BuildSplashScene(engine::World& world);
// Build index 1: the play scene.
void BuildPlayScene(engine::World& world);

}  // namespace content
