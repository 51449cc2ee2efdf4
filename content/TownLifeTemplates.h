// Templates of the town's life: the burn machine with its burner, the garbage
// crane with its heap, the workmen and their load zones, the hireable worker,
// townspeople who chat, rats, the price bubble over stores and toy machines,
// and the puff of a caught rat. Built from the engine's shapes like the rest
// of the town; sizes in metres, fronts toward -z.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace content {

// The furnace with its hopper, the conveyor along +x and the burner at its end;
// coins drop in front of the burner.
engine::Template BurnMachine();
// Piles the burn machine's display needs for its largest capacity.
int BurnMachinePileCount();

// A crane on a plinth with a heap of `piles` garbage piles beside it; its
// MachineIman watches the spawn points under `spots` (set after instantiating,
// inside the scene's batch).
engine::Template GarbageCrane(int piles);

// A trigger tagged "LoadZoneWorker" where workmen fetch their bags: a small
// yard with a skip.
engine::Template WorkerLoadZone();

struct PersonLook {
    glm::vec3 shirt{0.95f, 0.55f, 0.1f};
    glm::vec3 trousers{0.2f, 0.25f, 0.4f};
    glm::vec3 hair{0.25f, 0.15f, 0.1f};
    glm::vec3 skin{1.0f, 0.82f, 0.66f};
};
// A workman in high-visibility orange with a bag in his hands while he carries.
engine::Template WorkmanTemplate(PersonLook look = {});
// The worker the player can hire: a speech mark over his head, a chat volume
// round him and a bag on his shoulder once he carries.
engine::Template HireableWorkerTemplate();
// A townsperson with a speech mark and a chat volume.
struct TownspersonOptions {
    PersonLook look;
    std::vector<std::string> dialogs;
    std::vector<int> avatars;
};
engine::Template Townsperson(const TownspersonOptions& options);
// A rat: grey fur drawn from a few shades, pink ears and tail, a trigger the
// vacuum and the player meet.
engine::Template Rat();
// The puff of a caught rat; it removes itself.
engine::Template CatchPuff();
// The price bubble for `ui`: two numbers over a store, one over a toy machine.
engine::Template InfoBubble(game::GameUI ui);

}  // namespace content
