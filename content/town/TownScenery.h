// The look of the town around its working pieces: sun and sky light, the sea,
// one grass island per area with its sandy rim, trees, houses and fences, and
// the ground rule that keeps the character on the islands and the bridges
// that are bought.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {
class Unlockeable;
}

namespace content {

void BuildTownMood(engine::World& world);
void BuildSea(engine::World& world);
// The island of area `index`, with trees and houses that keep clear of the
// middle, where its pieces stand. Houses only on areas not built yet.
void BuildIsland(engine::World& world, int index);

// Holds the player on walkable ground: the islands, and the deck of every
// bridge once bought. Runs after the joystick moved the character.
class TownGround : public engine::Component {
public:
    struct Rect {
        glm::vec2 min, max;  // ground plane, x and z
    };
    struct Bridge {
        Rect deck;
        engine::Ref<game::Unlockeable> piece;
    };
    engine::Ref<engine::GameObject> player;
    std::vector<Rect> islands;
    std::vector<Bridge> bridges;

    void LateUpdate() override;

private:
    bool Walkable(glm::vec2 p) const;
    glm::vec2 _last{0.0f};
    bool _hasLast = false;
};

}  // namespace content
