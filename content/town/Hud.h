// The town's HUD as a phone game shows it: the coin counter at the top with
// the coin icon that coins fly to, the backpack counter under the left thumb
// of the screen's top, one box per material and toy (shown while its count is
// not zero), the area progress bar and the area-found banner.
#pragma once

#include "engine/core/World.h"

namespace engine {
class Camera;
}
namespace game {
class GameController;
}

namespace content {

// Builds the HUD canvas (camera mode, over the town) and hands its labels,
// boxes, backpack colours and group to the controller. Build it before the
// controller wakes: the controller finds each box as its label's grandparent.
engine::GameObject& BuildHud(engine::World& world, engine::Camera& camera, game::GameController& controller);

}  // namespace content
