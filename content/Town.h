// The town as scenes: the splash scene that holds what lives for the whole
// run, and the play scene with the game controller and the town around it.
#pragma once

#include "engine/core/World.h"

namespace game {
class GameController;
}

namespace content {

// What the command line tells the scenes.
struct SceneOptions {
    bool clearData = false;  // the splash wipes the save and the settings store
};

// Build index 0: the event hub (kept across scene loads) and the start-up.
void BuildSplashScene(engine::World& world, const SceneOptions& options);
// Build index 1: the play scene.
void BuildPlayScene(engine::World& world);

// The town's four upgrade lines on a controller; tests that make their own
// controller use them too, so they play the town's levels.
void AssignUpgradeLines(game::GameController& controller);

}  // namespace content
