// The game controller as the town makes it (its upgrade lines, trash pieces,
// popups and panels), for a test scene. Made inside the test's batch, the
// fields a test sets after it are in place before its Awake.
#pragma once

#include "content/ControllerTemplate.h"
#include "game/core/GameController.h"

namespace testing_support {

inline game::GameController& SpawnTownController(engine::World& world) {
    return *world.Instantiate(content::GameControllerTemplate()).GetComponent<game::GameController>();
}

}  // namespace testing_support
