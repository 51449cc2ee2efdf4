// The game controller as the town makes it: the town's four upgrade lines, its
// trash pieces, the coin burst it shows, and every popup and panel it opens.
// Tests that need a controller instantiate this too, so they play with the
// town's tables and templates. The scene wires in its cameras and the HUD.
#pragma once

#include "engine/core/World.h"

namespace content {

engine::Template GameControllerTemplate();

}  // namespace content
