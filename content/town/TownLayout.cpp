#include "content/town/TownLayout.h"

#include <cmath>

namespace content {

namespace {
using game::GameUI;
using game::GarbageType;

// Four stores first (metal, plastic, organic, paper, by their price order),
// then the second and third coin machines, then places kept for what comes.
const std::array<TownArea, TownLayout::kAreas> kTable{{
    {"ZoneA", {0, 0}, -1, -1, GameUI::MachineCoins, -1, GarbageType::Metal, true},
    {"ZoneB", {0, 1}, 0, 0, GameUI::StoreMetal, 0, GarbageType::Metal, true},
    {"ZoneC", {1, 1}, 1, 1, GameUI::StorePlastic, 1, GarbageType::Plastic, true},
    {"ZoneD", {-1, 1}, 1, 2, GameUI::StoreOrganic, 2, GarbageType::Organic, true},
    {"ZoneE", {0, 2}, 1, 3, GameUI::StorePaper, 3, GarbageType::Paper, true},
    {"ZoneF", {1, 0}, 0, 4, GameUI::MachineCoins, 4, GarbageType::Plastic, false},
    {"ZoneG", {-1, 0}, 0, 5, GameUI::MachineCoins, 5, GarbageType::Organic, false},
    {"ZoneH", {1, 2}, 4, 6, GameUI::BurnMachine, 6, GarbageType::Paper, true},
    {"ZoneI", {-1, 2}, 4, 7, GameUI::PlayerUI, 7, GarbageType::Metal, false},
    {"ZoneJ", {0, 3}, 4, 8, GameUI::PlayerUI, 8, GarbageType::Plastic, false},
    {"ZoneK", {1, 3}, 9, 9, GameUI::PlayerUI, 9, GarbageType::Organic, false},
    {"ZoneL", {-1, 3}, 9, 10, GameUI::PlayerUI, 10, GarbageType::Paper, false},
    {"ZoneM", {2, 1}, 2, 11, GameUI::PlayerUI, 11, GarbageType::Metal, false},
    {"ZoneN", {-2, 1}, 3, 12, GameUI::PlayerUI, 12, GarbageType::Plastic, false},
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
