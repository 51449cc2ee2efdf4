// The look of the town around its working pieces: sun and sky light, the sea,
// one grass island per area with its sandy rim, trees and the props of its kind.
#pragma once

#include "engine/core/World.h"

namespace content {

void BuildTownMood(engine::World& world);
void BuildSea(engine::World& world);
// The island of area `index`: grass in its own colours, trees round the shore,
// props of its kind on its sides and, beyond ZoneA, a sign by the south shore
// with the emblem of what its pad builds. All keep clear of the middle, where
// its pieces stand.
void BuildIsland(engine::World& world, int index);
// Once the pieces stand (shown or still hidden): takes away every flower that
// would grow through one of them.
void ClearFlowersFromPieces(engine::World& world);

}  // namespace content
