// How each material looks: the colour of its store, the piece lying in the
// street, the item on a store's counter and the toy made of it. One row per
// material; the trash pieces, the store stalls and the counter shows read it.
#pragma once

#include <glm/vec4.hpp>

#include "content/TrashTemplates.h"
#include "content/showcase/ShowcaseMeshes.h"
#include "engine/gfx/Mesh.h"
#include "game/core/Vocabulary.h"

namespace content {

struct MaterialLook {
    game::TrashType material;
    game::GarbageType garbage;
    glm::vec4 color;                // the store's awning and sign
    TrashLook piece;                // lying in the street
    ShowcaseMeshes::Litter litter;  // on the store's counter and sign
    void (*buildToy)(engine::Mesh& m);
};

// The row of a material; null for the mixed trash.
const MaterialLook* LookOf(game::TrashType material);
const MaterialLook& LookOf(game::GarbageType garbage);
// The row whose street piece has that look; null for the mixed looks.
const MaterialLook* LookOfPiece(TrashLook piece);

}  // namespace content
