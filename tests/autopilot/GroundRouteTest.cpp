// The autopilot's ground map: two islands joined by a bought bridge deck, and
// a third one out at sea.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "autopilot/GroundRoute.h"

using autopilot::GroundRoute;

namespace {

GroundRoute Town() {
    GroundRoute r;
    r.SetGround({{{-10, -10}, {10, 10}},     // island A
                 {{-1.5f, 10}, {1.5f, 20}},  // deck from A's north shore
                 {{-10, 20}, {10, 40}},      // island B
                 {{30, -10}, {50, 10}}});    // island C, no bridge yet
    return r;
}

}  // namespace

TEST(GroundRoute, WalksStraightOnOneIslandAndThroughTheDeckToTheNext) {
    GroundRoute r = Town();
    struct Case {
        glm::vec2 from, to, next;
        bool reachable;
    };
    const Case cases[] = {
        {{-5, -5}, {5, 5}, {5, 5}, true},        // same island: straight there
        {{-5, -5}, {0, 30}, {0, 10}, true},      // to B: first the deck's foot on A
        {{0, 10}, {0, 30}, {0, 20}, true},       // at the foot: on to the deck's head
        {{0, 15}, {-8, 30}, {0, 20}, true},      // on the deck
        {{0, 30}, {-5, -5}, {0, 20}, true},      // and back the same way
        {{-5, -5}, {10.8f, 0}, {10.8f, 0}, true},  // a zone hanging over A's rim
        {{-5, -5}, {40, 0}, {40, 0}, false},     // C is across open sea
        {{-5, -5}, {20, 0}, {20, 0}, false},     // the sea itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(r.Reachable(c.from, c.to), c.reachable);
        EXPECT_LT(glm::distance(r.NextWaypoint(c.from, c.to), c.next), 1e-4f);
    }
}

TEST(GroundRoute, WithoutGroundEverythingIsOpen) {
    GroundRoute r;
    EXPECT_TRUE(r.Reachable({0, 0}, {100, 100}));
    EXPECT_EQ(r.NextWaypoint({0, 0}, {100, 100}), glm::vec2(100, 100));
}
