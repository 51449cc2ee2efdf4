// The developer tools of the play scene: the console's game buttons, the fixed
// recording cameras placed around the first islands and the free creative
// camera on the player. Left out of a build made for players.
#pragma once

#include "engine/core/World.h"

namespace engine {
class CanvasGroup;
}

namespace content {

// `hud`: the group of the in-game HUD that "showUI" shows or hides.
void BuildDevTools(engine::World& world, engine::GameObject& player, engine::GameObject& hud);

}  // namespace content
