// How each material looks: the colour of its store, the piece lying in the
// street, the item on a store's counter, the toy made of it, and its icons on
// the HUD and the store's sign. One row per material; the trash pieces, the
// store stalls and signs, the counter shows and the HUD boxes read it.
#pragma once

#include <span>

#include <glm/vec4.hpp>

#include "content/TrashTemplates.h"
#include "content/icons/Icons.h"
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
    const char* pieceName;   // in the developers' trash placer
    const char* storeTitle;  // over the store pad
    // The HUD counter box (its object's name) and the store's sign: the icon
    // on a disc of its colour.
    const char* boxName;
    Icon icon;
    unsigned iconColor;  // 0xRRGGBB
    // The toy's HUD counter box, the same way.
    const char* toyBoxName;
    Icon toyIcon;
    unsigned toyColor;  // 0xRRGGBB
};

// Every material's row, in the order of game::TrashType.
std::span<const MaterialLook> MaterialLooks();

// The row of a material; null for the mixed trash.
const MaterialLook* LookOf(game::TrashType material);
const MaterialLook& LookOf(game::GarbageType garbage);
// The row whose street piece has that look; null for the mixed looks.
const MaterialLook* LookOfPiece(TrashLook piece);

}  // namespace content
