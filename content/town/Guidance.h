// What guides a new player through the town: the arrow at the character's
// feet, the tutorial's target points with a ring a player sees on the ground,
// and the one-time "tap and drag to move" hint over the HUD.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"

namespace content {

// The arrow's holder: it follows the character and carries the arrow model,
// a small trigger volume and a kinematic body.
engine::Template GuideArrowHolder();

// Number of tutorial target points; child i of the parent is step i's target.
constexpr int kTutorialPointCount = 9;

// The parent of the tutorial's target points, one child per step at `spots`
// (a step that needs no target still gets one, so indices stay the step
// numbers). Each point is tagged "ArrowTarget", has a box trigger volume and a
// ground ring that shows while that volume is on, and starts switched off. A
// game saved in the middle of the tutorial shows its step again at start, so
// it can be finished after a restart.
engine::GameObject& BuildTutorialPoints(engine::World& world, const std::vector<glm::vec3>& spots);

// The first-run hint, for the HUD canvas: a hand that sweeps over the street
// under "TAP AND DRAG TO MOVE", gone at the first touch and never shown again.
engine::Template MoveHint();
constexpr const char* kMoveHintKey = "hintTapAndDrag";

}  // namespace content
