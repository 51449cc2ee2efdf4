// Where everything of the town stands: ZoneA, the starting island, and the
// thirteen named areas beyond it, each an island on one grid with a bridge
// from the island it is reached from, the piece bought there (a store, a
// machine, a big trash can or the big truck) and the trash its piles carry.
// Prices rise with the bridge and piece numbers, which grow the deeper an
// area lies.
#pragma once

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/Vocabulary.h"

namespace content {

struct TownArea {
    const char* name;       // the AreaAnalytics name, also its settings-store key
    glm::ivec2 cell;        // grid cell; ZoneA is (0, 0), +y is north (+z)
    int from = -1;          // index of the area its bridge starts from; -1: none
    int bridgeNumber = -1;  // the bridge's place in the price series
    // The piece bought on the island (ZoneA's coin machine stands from the start).
    game::UnlockableNames piece = game::UnlockableNames::Coin_Machine_Unlocked;
    int pieceNumber = -1;                                // the piece's place in the price series
    game::GarbageType trash = game::GarbageType::Metal;  // what its piles carry
    int spots = 4;                                       // its trash spawn points
    int machineId = 0;                                   // coin machines: which one (0, 1, 2)
};

class TownLayout {
public:
    static constexpr int kAreas = 14;            // ZoneA and the thirteen found areas
    static constexpr float kCell = 32.0f;        // metres between island centres
    static constexpr float kIslandHalf = 12.0f;  // half the side of an island
    static constexpr float kBridgeLength = kCell - 2.0f * kIslandHalf;
    static constexpr float kPadDepth = 3.0f;

    static const std::array<TownArea, kAreas>& Areas();
    static const TownArea& Area(int index) { return Areas()[static_cast<size_t>(index)]; }
    static int Find(const std::string& name);  // -1 when unknown

    // Centre of an area's island on the ground.
    static glm::vec3 Centre(int index);
    // A point of an area, in metres from its centre.
    static glm::vec3 At(int index, glm::vec3 local) { return Centre(index) + local; }
    // The bridge pad into area `index`: at the edge of the island it starts
    // from, turned so the planks run along its local +z over the water.
    static glm::vec3 BridgePadPosition(int index);
    static glm::quat BridgeRotation(int index);
};

}  // namespace content
