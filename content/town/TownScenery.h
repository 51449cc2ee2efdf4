// The look of the town around its working pieces: sun and sky light, the sea,
// one grass island per area with its sandy rim, trees, houses and fences.
#pragma once

#include "engine/core/World.h"

namespace content {

void BuildTownMood(engine::World& world);
void BuildSea(engine::World& world);
// The island of area `index`, with trees and houses that keep clear of the
// middle, where its pieces stand. Houses only on areas not built yet.
void BuildIsland(engine::World& world, int index);
// Once the pieces stand (shown or still hidden): takes away every flower that
// would grow through one of them.
void ClearFlowersFromPieces(engine::World& world);

}  // namespace content
