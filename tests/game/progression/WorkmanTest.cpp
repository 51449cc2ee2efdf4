// Workmen on a small handmade ground: they serve the first empty spot in
// their order, dump only once fully at rest, walk round a player standing in
// the way, and leave spots they cannot reach yet alone until a bridge joins them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "game/player/GarbageParent.h"
#include "game/progression/Workman.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;
using testing_support::LogCapture;

namespace {

// A test empties a spot by clearing isFilled and the workman is expected to fill it again. Run
// watches for that change and notes it in dumps, so the tests read the order of service from
// there.
struct Yard {
    EconomyScene e;
    Workman* man = nullptr;
    std::vector<GarbageParent*> spots;
    // Dumps seen: the spot and whether the workman stood exactly still then.
    std::vector<std::pair<int, bool>> dumps;

    // The ground is built before the workman exists, and he gets his spots and load zone before
    // the batch ends and the first frame runs.
    Yard(std::vector<glm::vec3> spotsAt, std::vector<engine::NavMesh::Rect> ground) {
        engine::NavSystem::Of(e.s.world).mesh.Build(std::move(ground));
        engine::World& w = e.s.world;
        w.BeginBatch();
        engine::GameObject& zone = w.Instantiate(content::WorkerLoadZone(), {0, 0, 0});
        engine::GameObject& area = w.CreateGameObject("Spots");
        for (size_t i = 0; i < spotsAt.size(); ++i) {
            engine::GameObject& p = w.Instantiate(content::GarbageSpawnPoint({}), spotsAt[i]);
            p.name = "Spot " + std::to_string(i);
            // Parented in the order given, so an index in spots is also the child's place under
            // the area, the order he is expected to serve in.
            p.transform().SetParent(&area.transform());
            spots.push_back(p.GetComponent<GarbageParent>());
        }
        man = w.Instantiate(content::WorkmanTemplate(), {0, 0, 0}).GetComponent<Workman>();
        man->spawnGarbageContainer = &area;
        man->loadZonePosition = &zone;
        w.EndBatch();
        e.s.Frame();
    }
    // Runs whole frames at 60 a second, cutting off any fraction: 1.2 s is 72 frames and 1/60 s is
    // one. The filled state is read anew on each call, so a spot emptied between two calls is
    // still noticed when it fills.
    void Run(float seconds) {
        std::vector<bool> was;
        for (auto* s : spots) was.push_back(s->isFilled);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            // His speed as the frame begins, which is what he decides by.
            const bool still = man->agent->velocity() == glm::vec3(0.0f);
            e.s.Frame();
            for (size_t i = 0; i < spots.size(); ++i) {
                // Only the change from empty to filled counts, so a spot that stays full is not
                // recorded again.
                if (spots[i]->isFilled && !was[i]) dumps.push_back({static_cast<int>(i), still});
                was[i] = spots[i]->isFilled;
            }
        }
    }
};

// One square reaching 12 units from the yard each way, which holds every spot of the tests that
// use it.
const std::vector<engine::NavMesh::Rect> kIsland{{{-12, -12}, {12, 12}}};

}  // namespace

TEST(Workman, ServesTheFirstEmptySpotInHisOrderOnlyOnceAtRestAndComesBack) {
    Yard y({{8, 0, 0}, {0, 0, 9}, {-8, 0, 0}}, kIsland);
    y.spots[1]->isFilled = false;
    y.Run(1.2f);
    EXPECT_EQ(y.man->state, 3) << "he waves first";
    EXPECT_TRUE(y.man->hasDestination);
    y.Run(4.0f);
    // Spot 0 comes earlier in his order, but he has already set out for spot 1. The first dump
    // must still be spot 1, so he does not change his target on the way.
    y.spots[0]->isFilled = false;  // emptied while he is out
    y.Run(8.0f);
    ASSERT_GE(y.dumps.size(), 1u);
    EXPECT_EQ(y.dumps[0].first, 1);
    y.Run(10.0f);
    ASSERT_EQ(y.dumps.size(), 2u);
    EXPECT_EQ(y.dumps[1].first, 0) << "back at the yard, then the first spot";
    for (auto& d : y.dumps) EXPECT_TRUE(d.second) << "dumped only once fully at rest";
    y.Run(6.0f);
    EXPECT_EQ(y.man->state, 0);
    EXPECT_LT(glm::distance(y.man->transform().position(), glm::vec3(0)), 2.0f) << "home in his yard";
    EXPECT_FALSE(y.man->garbageHands->activeSelf());
}

TEST(Workman, WalksRoundThePlayerStandingInHisWay) {
    Yard y({{0, 0, 10}}, kIsland);
    y.e.player->gameObject().AddComponent<engine::NavObstacle>().radius = 0.5f;
    // Halfway along the straight line from the yard to the spot, so the direct path is blocked.
    y.e.MovePlayer({0, 0, 5});
    y.spots[0]->isFilled = false;
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        // One frame per call, so the distance is sampled in each of the 600 frames and no brief
        // contact slips through.
        y.Run(1.0f / 60.0f);
        closest = std::min(closest, glm::distance(y.man->transform().position(), y.e.player->transform().position()));
    }
    EXPECT_EQ(y.dumps.size(), 1u);
    EXPECT_GT(closest, 0.8f);
}

TEST(Workman, ASpotOnAnIslandNotYetReachedWaitsForItsBridge) {
    // Nothing joins x = 6 to x = 14, and the spot at x = 20 lies on the far side.
    const std::vector<engine::NavMesh::Rect> apart{{{-6, -6}, {6, 6}}, {{14, -6}, {26, 6}}};
    Yard y({{20, 0, 0}}, apart);
    LogCapture log;
    y.spots[0]->isFilled = false;
    y.Run(5.0f);
    EXPECT_TRUE(y.dumps.empty());
    EXPECT_FALSE(y.man->hasDestination);
    int lines = 0;
    for (auto& l : log.lines) lines += l.find("cannot be reached yet") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << "one line, not one a second";
    auto withBridge = apart;
    // Spans x from 5 to 15, overlapping each island by one unit so that the three areas connect.
    withBridge.push_back({{5, -1.5f}, {15, 1.5f}});
    // Only the ground changes. The spot is still empty, so he has to find it again by himself.
    engine::NavSystem::Of(y.e.s.world).mesh.Build(withBridge);
    y.Run(10.0f);
    EXPECT_EQ(y.dumps.size(), 1u);
}
