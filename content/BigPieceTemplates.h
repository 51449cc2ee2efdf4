// The two big pieces of the far islands: a big trash can spilling over with
// the trash of its island, and the big truck that has tipped a load of it.
// Each stands among its own spawn points with a garbage crane that restocks
// them once every one is emptied. They are built under a bought pad, so their
// piles appear, and the crane starts watching, when the piece is bought.
// Sizes in metres; the front faces -z, where the player walks up.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace content {

struct BigPieceOptions {
    game::GarbageType kind = game::GarbageType::Metal;  // what its piles carry
};

// Where a big piece's spawn points and crane stand, from the piece.
struct BigPieceLayout {
    std::vector<glm::vec3> spots;
    glm::vec3 crane;
};
const BigPieceLayout& BigTrashCanLayout();
const BigPieceLayout& BigTruckLayout();

engine::Template BigTrashCan(BigPieceOptions o);
engine::Template BigTruck(BigPieceOptions o);

}  // namespace content
