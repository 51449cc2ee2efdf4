// Navigation on small handmade grounds: ways round a hole, ends off the
// ground or on ground not joined, agents crossing, an obstacle in the way.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"

using engine::NavMesh;
using glm::vec2;
using glm::vec3;

namespace {

// A U: two arms joined by a bottom bar, the hole between them 4 m wide.
std::vector<NavMesh::Rect> UGround() {
    return {{{0, 0}, {10, 2}},    // bottom bar
            {{0, 0}, {3, 10}},    // left arm
            {{7, 0}, {10, 10}}};  // right arm
}

float Length(const std::vector<vec2>& path) {
    float d = 0;
    for (size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i - 1], path[i]);
    return d;
}

// Every leg stays on the ground.
void ExpectOnGround(const NavMesh& mesh, const std::vector<vec2>& path) {
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_TRUE(mesh.LineOfSight(path[i - 1], path[i])) << "leg " << i << " leaves the ground";
}

struct NavScene {
    engine::World world;
    engine::NavSystem& nav = engine::NavSystem::Of(world);
    engine::NavAgent& Agent(vec3 at, float speed = 3.0f) {
        auto& o = world.CreateGameObject("agent");
        o.transform().SetPosition(at);
        auto& a = o.AddComponent<engine::NavAgent>();
        a.speed = speed;
        return a;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Step(1.0f / 60.0f);
    }
};

}  // namespace

TEST(NavMesh, AWayAroundTheHoleBendsOnlyAtItsCornersAndIsNearlyShortest) {
    NavMesh mesh;
    mesh.Build(UGround());
    std::vector<vec2> path;
    ASSERT_TRUE(mesh.FindPath({1.5f, 9}, {8.5f, 9}, path));
    ExpectOnGround(mesh, path);
    EXPECT_EQ(path.front(), vec2(1.5f, 9));
    EXPECT_EQ(path.back(), vec2(8.5f, 9));
    // Down the arm, round the two inner corners, up the other arm: two bends,
    // no zig-zag, longer than the true shortest way only by the clearance
    // kept off the corners.
    EXPECT_EQ(path.size(), 4u);
    const float shortest = glm::distance(vec2(1.5f, 9), vec2(3, 2)) + 4.0f + glm::distance(vec2(7, 2), vec2(8.5f, 9));
    EXPECT_LT(Length(path), shortest + 4.0f * mesh.clearance);
    EXPECT_GE(Length(path), shortest);
}

TEST(NavMesh, EndsThatCannotBeReachedBecomeTheNearestReachablePoint) {
    NavMesh mesh;
    // Two islands, not joined, and the sea around.
    mesh.Build({{{0, 0}, {4, 4}}, {{10, 0}, {14, 4}}});
    struct Case {
        vec2 to, expectEnd;
    };
    for (Case c : {Case{{2, 30}, {2, 4}},      // out at sea: the shore
                   Case{{12, 2}, {4, 2}},      // the other island: the near shore
                   Case{{-5, -5}, {0, 0}}}) {  // beyond a corner: the corner
        std::vector<vec2> path;
        ASSERT_TRUE(mesh.FindPath({1, 1}, c.to, path));
        EXPECT_LT(glm::distance(path.back(), c.expectEnd), 1e-4f) << c.to.x << "," << c.to.y;
        ExpectOnGround(mesh, path);
    }
    EXPECT_FALSE(mesh.Reachable({1, 1}, {12, 2}));
    EXPECT_TRUE(mesh.Reachable({1, 1}, {3, 3}));
    // A bridge joins them once it is built into the ground.
    mesh.Build({{{0, 0}, {4, 4}}, {{10, 0}, {14, 4}}, {{3.5f, 1}, {10.5f, 3}}});
    EXPECT_TRUE(mesh.Reachable({1, 1}, {12, 2}));
}

TEST(NavAgent, WalksRoundTheHoleComesToRestExactlyAndReportsTheWayLeft) {
    NavScene s;
    s.nav.mesh.Build(UGround());
    auto& a = s.Agent({1.5f, 0, 9});
    a.stoppingDistance = 0.5f;
    a.SetDestination({8.5f, 0, 9});
    s.Run(0.5f);
    EXPECT_GT(a.remainingDistance(), 10.0f);  // along the way, not straight across the hole
    float minZ = 100;
    for (int i = 0; i < 600 && !(a.remainingDistance() <= a.stoppingDistance && a.velocity() == vec3(0)); ++i) {
        s.Run(1.0f / 60.0f);
        vec3 p = a.transform().position();
        EXPECT_TRUE(s.nav.mesh.IsWalkable({p.x, p.z}));
        minZ = std::min(minZ, p.z);
    }
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
    EXPECT_EQ(a.velocity(), vec3(0));
    EXPECT_LT(minZ, 2.0f);  // went down round the bottom bar
    EXPECT_LT(glm::distance(a.transform().position(), vec3(8.5f, 0, 9)), 0.6f);
}

TEST(NavAgent, AnUnreachableDestinationStopsAtTheShore) {
    NavScene s;
    s.nav.mesh.Build({{{0, 0}, {6, 6}}});
    auto& a = s.Agent({3, 0, 3});
    a.SetDestination({3, 0, 40});
    s.Run(5.0f);
    EXPECT_NEAR(a.transform().position().z, 6.0f, 0.05f);
    EXPECT_EQ(a.velocity(), vec3(0));
    EXPECT_LT(a.remainingDistance(), 0.05f);
}

TEST(NavAgent, TwoAgentsCrossingInACorridorPassWithoutWalkingThroughEachOther) {
    NavScene s;
    s.nav.mesh.Build({{{0, 0}, {12, 2.5f}}});
    auto& a = s.Agent({1, 0, 1.25f});
    auto& b = s.Agent({11, 0, 1.25f});
    a.SetDestination({11, 0, 1.25f});
    b.SetDestination({1, 0, 1.25f});
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        s.Run(1.0f / 60.0f);
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.6f);  // two radii of 0.4 each, give or take the push
    EXPECT_LT(glm::distance(a.transform().position(), vec3(11, 0, 1.25f)), 0.3f);
    EXPECT_LT(glm::distance(b.transform().position(), vec3(1, 0, 1.25f)), 0.3f);
}

TEST(NavAgent, StepsRoundAnObstacleStandingInItsWayAndDisabledAgentsStayPut) {
    NavScene s;
    s.nav.mesh.Build({{{0, 0}, {12, 4}}});
    auto& player = s.world.CreateGameObject("player");
    player.transform().SetPosition({6, 0, 2});
    player.AddComponent<engine::NavObstacle>().radius = 0.5f;
    auto& a = s.Agent({1, 0, 2});
    a.SetDestination({11, 0, 2});
    float closest = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        s.Run(1.0f / 60.0f);
        closest = std::min(closest, glm::distance(a.transform().position(), player.transform().position()));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(glm::distance(a.transform().position(), vec3(11, 0, 2)), 0.3f);

    auto& idle = s.Agent({2, 0, 2});
    idle.SetDestination({10, 0, 2});
    idle.SetEnabled(false);
    s.Run(1.0f);
    EXPECT_EQ(idle.transform().position(), vec3(2, 0, 2));
    EXPECT_EQ(idle.velocity(), vec3(0));
}
