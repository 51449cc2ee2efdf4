// The walkable ground: routes across a map of two islands joined by a bought
// bridge deck and a third one out at sea, and a character held on the ground.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/Ground.h"

using engine::nav::GroundMap;

namespace {

GroundMap Town() {
    return GroundMap({{{-10, -10}, {10, 10}},     // island A
                      {{-1.5f, 10}, {1.5f, 20}},  // deck from A's north shore
                      {{-10, 20}, {10, 40}},      // island B
                      {{30, -10}, {50, 10}}});    // island C, no bridge yet
}

}  // namespace

TEST(GroundMap, WalksStraightOnOneIslandAndThroughTheDeckToTheNext) {
    GroundMap r = Town();
    struct Case {
        glm::vec2 from, to, next;
        bool reachable;
    };
    const Case cases[] = {
        {{-5, -5}, {5, 5}, {5, 5}, true},          // same island: straight there
        {{-5, -5}, {0, 30}, {0, 10}, true},        // to B: first the deck's foot on A
        {{0, 10}, {0, 30}, {0, 20}, true},         // at the foot: on to the deck's head
        {{0, 15}, {-8, 30}, {0, 20}, true},        // on the deck
        {{0, 30}, {-5, -5}, {0, 20}, true},        // and back the same way
        {{-5, -5}, {10.8f, 0}, {10.8f, 0}, true},  // a zone hanging over A's rim
        {{-5, -5}, {40, 0}, {40, 0}, false},       // C is across open sea
        {{-5, -5}, {20, 0}, {20, 0}, false},       // the sea itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(r.Reachable(c.from, c.to), c.reachable);
        EXPECT_LT(glm::distance(r.NextWaypoint(c.from, c.to), c.next), 1e-4f);
    }
}

TEST(GroundMap, WithoutGroundEverythingIsOpen) {
    GroundMap r;
    EXPECT_TRUE(r.Reachable({0, 0}, {100, 100}));
    EXPECT_EQ(r.NextWaypoint({0, 0}, {100, 100}), glm::vec2(100, 100));
}

TEST(Ground, HoldsACharacterOnTheIslandsAndOnADeckOnlyOnceItsGateOpens) {
    engine::World world;
    auto frame = [&world] { world.Step(1.0f / 60.0f); };
    bool bought = false;
    auto& ground = world.CreateGameObject("Ground").AddComponent<engine::nav::Ground>();
    ground.AddArea({{-10, -10}, {10, 10}});
    ground.AddArea({{-1.5f, 10}, {1.5f, 20}}, [&bought] { return bought; });
    engine::GameObject& walker = world.CreateGameObject("Walker");
    walker.AddComponent<engine::nav::StayOnGround>();
    frame();
    struct Case {
        const char* name;
        bool bought;
        glm::vec3 from, step, end;
    };
    const Case cases[] = {
        {"a step on the island stands", false, {0, 0, 0}, {2, 0, 3}, {2, 0, 3}},
        {"a step into the sea slides along the shore", false, {8, 0, 9}, {1, 0, 4}, {9, 0, 9}},
        {"a step straight out is taken back", false, {8, 0, 9}, {4, 0, 4}, {8, 0, 9}},
        {"a shut deck is sea", false, {0, 0, 9}, {0, 0, 3}, {0, 0, 9}},
        {"a bought deck is ground", true, {0, 0, 9}, {0, 0, 3}, {0, 0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bought = c.bought;
        walker.transform().SetPosition(c.from);
        frame();
        walker.transform().SetPosition(c.from + c.step);
        frame();
        EXPECT_LT(glm::distance(walker.transform().position(), c.end), 1e-4f);
    }
}
