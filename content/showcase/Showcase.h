// The renderer's own test scene: a sunny corner of town with a river, a
// bridge, houses, trees and litter, a character that walks where the finger
// steers and collects coins and litter, and a HUD with the coin counter, the
// backpack counter and a button that slides a panel in and out.
#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace content {

struct ShowcaseOptions {
    // More litter, scattered around the start where the camera sees it (the
    // render benchmark's load); it is scenery, not collected.
    int extraProps = 0;
    uint32_t seed = 7;
};

void BuildShowcase(engine::World& world);
void BuildShowcase(engine::World& world, const ShowcaseOptions& options);

}  // namespace content
