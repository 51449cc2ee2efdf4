// What the player sees while the game starts: a full-screen canvas with a
// dusk-to-morning gradient, the game's name and a small spinner that turns
// until the town is loaded. Built into the splash scene, gone with it.
#pragma once

#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace content {

// Returns the canvas root ("SplashLook"), which has the title label as a child named "Title".
engine::GameObject& BuildSplashLook(engine::World& world);

}  // namespace content
