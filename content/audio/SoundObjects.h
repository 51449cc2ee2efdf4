// The town's sound-making objects wired to the synthesized clips: the sound
// manager with its three sources, the ambient flies and the vacuum's three
// sources. Each fills in an object the caller made (a scene object or a
// template's root).
#pragma once

#include "engine/core/GameObject.h"

namespace content {

// Sources [0] one-shots, [1] unloading loop, [2] unlock-counter loop, then the
// SFXManager with every clip set. Returns the object for chaining.
engine::GameObject& MakeSFXManager(engine::GameObject& obj);
// A looping, quiet flies source and the SFXFlies that follows the sound switch.
engine::GameObject& MakeFlies(engine::GameObject& obj);
// The vacuum's sources in the order the vacuum expects: [0] start, [1] running
// (looping), [2] stop.
engine::GameObject& AddVacuumSources(engine::GameObject& obj);

}  // namespace content
