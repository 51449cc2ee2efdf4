#include "content/town/TownLayout.h"

#include <cmath>

namespace content {

namespace {
using game::GarbageType;

// Four stores first (metal, plastic, organic, paper, by their price order),
// then the second coin machine beside ZoneA and the third past the orchard
// (the organic store's island), the burn machine, and
// the big trash cans and big trucks of the far islands, each heaped with the
// trash of one material. Deeper islands carry more spawn points.
using U = game::UnlockableNames;
const std::array<TownArea, TownLayout::kAreas> kTable{{
    {"ZoneA", {0, 0}, -1, -1, U::Coin_Machine_Unlocked, -1, GarbageType::Metal, 7, 0},
    {"ZoneB", {0, 1}, 0, 0, U::Store_Metal_Unlocked, 0, GarbageType::Metal, 4},
    {"ZoneC", {1, 1}, 1, 1, U::Store_Plastic_Unlocked, 1, GarbageType::Plastic, 4},
    {"ZoneD", {-1, 1}, 1, 2, U::Store_Organic_Unlocked, 2, GarbageType::Organic, 4},
    {"ZoneE", {0, 2}, 1, 3, U::Store_Paper_Unlocked, 3, GarbageType::Paper, 4},
    {"ZoneF", {1, 0}, 0, 4, U::Coin_Machine_Unlocked, 4, GarbageType::Plastic, 4, 1},
    {"ZoneG", {-1, 0}, 3, 5, U::Coin_Machine_Unlocked, 5, GarbageType::Organic, 4, 2},
    {"ZoneH", {1, 2}, 4, 6, U::Burn_Machine_Unlocked, 6, GarbageType::Paper, 5},
    {"ZoneI", {-1, 2}, 4, 7, U::Big_Trash_Can_Unlocked, 7, GarbageType::Organic, 5},
    {"ZoneJ", {0, 3}, 4, 8, U::Big_Truck_Unlocked, 8, GarbageType::Paper, 5},
    {"ZoneK", {1, 3}, 9, 9, U::Big_Trash_Can_Unlocked, 9, GarbageType::Plastic, 5},
    {"ZoneL", {-1, 3}, 9, 10, U::Big_Truck_Unlocked, 10, GarbageType::Metal, 5},
    {"ZoneM", {2, 1}, 2, 11, U::Big_Trash_Can_Unlocked, 11, GarbageType::Metal, 5},
    {"ZoneN", {-2, 1}, 3, 12, U::Big_Truck_Unlocked, 12, GarbageType::Plastic, 5},
}};
}  // namespace

const std::array<TownArea, TownLayout::kAreas>& TownLayout::Areas() { return kTable; }

int TownLayout::Find(const std::string& name) {
    for (int i = 0; i < kAreas; ++i)
        if (name == kTable[static_cast<size_t>(i)].name) return i;
    return -1;
}

glm::vec3 TownLayout::Centre(int index) {
    glm::ivec2 c = Area(index).cell;
    return {static_cast<float>(c.x) * kCell, 0.0f, static_cast<float>(c.y) * kCell};
}

glm::vec3 TownLayout::BridgePadPosition(int index) {
    const TownArea& a = Area(index);
    if (a.from < 0) return Centre(index);
    glm::vec3 from = Centre(a.from);
    glm::vec3 dir = glm::normalize(Centre(index) - from);
    return from + dir * (kIslandHalf - kPadDepth * 0.5f);
}

glm::quat TownLayout::BridgeRotation(int index) {
    const TownArea& a = Area(index);
    if (a.from < 0) return glm::quat(1, 0, 0, 0);
    glm::vec3 dir = Centre(index) - Centre(a.from);
    // Turning about y by atan2(x, z) carries +z onto the bridge's way.
    return glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0));
}

}  // namespace content
