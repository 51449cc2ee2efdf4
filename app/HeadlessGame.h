// A new game in a world without a window, as `rubbleton --headless
// --clear-data --seed S` starts one, for the whole-game tests and benchmarks
// that play it in process: silent audio, the seeded random source, the local
// ad network, the town's scenes with their saved data cleared, the splash
// scene loaded and a portrait phone screen for the UI. The data folder (and
// the analytics sink) are the caller's to set first.
#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace app {

void StartHeadlessNewGame(engine::World& world, uint32_t seed);

}  // namespace app
