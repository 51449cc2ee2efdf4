// The garbage crane: it waits while any spot of its area still holds a pile,
// then refills every spot in turn with a pile lifted off its heap, and grows
// its heap back before it watches again.
#include <gtest/gtest.h>

#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "game/economy/MachineIman.h"
#include "game/player/GarbageParent.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

struct CraneScene {
    EconomyScene e;
    MachineIman* crane = nullptr;
    std::vector<GarbageParent*> spots;

    explicit CraneScene(int spotCount) {
        engine::World& w = e.s.world;
        w.BeginBatch();
        engine::GameObject& area = w.CreateGameObject("Spots");
        area.transform().SetPosition({20, 0, 0});
        for (int i = 0; i < spotCount; ++i) {
            engine::GameObject& p = w.Instantiate(content::GarbageSpawnPoint({}), {20.0f + 4.0f * i, 0, 0});
            p.transform().SetParent(&area.transform());
            spots.push_back(p.GetComponent<GarbageParent>());
        }
        crane = w.Instantiate(content::GarbageCrane(4), {20, 0, 6}).GetComponent<MachineIman>();
        crane->spawnGarbageContainer = &area;
        w.EndBatch();
        e.s.Frame();
    }
    int State() const { return crane->animator->GetInteger("state"); }
    int HeapShown() const {
        int n = 0;
        for (auto& p : crane->listGarbage) n += p->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(MachineIman, OnePileLeftKeepsTheCraneIdleHoweverLongTheOthersWait) {
    CraneScene c(3);
    ASSERT_EQ(c.crane->listGarbageParents.size(), 3u);
    c.spots[0]->isFilled = false;
    c.spots[2]->isFilled = false;
    c.e.s.RunSeconds(20.0f);
    EXPECT_EQ(c.State(), 0);
    EXPECT_EQ(c.HeapShown(), 4);
    EXPECT_FALSE(c.spots[0]->isFilled);
}

TEST(MachineIman, RefillsEverySpotInTurnThenRestocksItsHeapAndWatchesAgain) {
    CraneScene c(3);
    for (auto* s : c.spots) s->isFilled = false;
    c.e.s.RunSeconds(1.2f);  // the next check sees them all empty
    EXPECT_EQ(c.State(), 1);
    c.e.s.RunSeconds(1.5f + 1.8f + 0.1f);
    EXPECT_TRUE(c.spots[0]->isFilled);
    EXPECT_FALSE(c.spots[1]->isFilled);
    EXPECT_EQ(c.HeapShown(), 3) << "pile 0 went to spot 0";
    // The player empties spot 0 again meanwhile: the crane goes on regardless.
    c.spots[0]->isFilled = false;
    c.e.s.RunSeconds(2 * 3.8f);
    EXPECT_TRUE(c.spots[1]->isFilled && c.spots[2]->isFilled);
    EXPECT_FALSE(c.spots[0]->isFilled);
    EXPECT_EQ(c.HeapShown(), 1);
    c.e.s.RunSeconds(4 * 0.2f + 0.4f);
    EXPECT_EQ(c.HeapShown(), 4) << "restocked, last pile first";
    EXPECT_EQ(c.State(), 0);
    EXPECT_TRUE(c.crane->IsRoutineRunning("CheckForEmptyTrash"));
}

TEST(MachineIman, ACraneWithNoSpotsNeverStarts) {
    CraneScene c(0);
    c.e.s.RunSeconds(10.0f);
    EXPECT_EQ(c.State(), 0);
    EXPECT_EQ(c.HeapShown(), 4);
}
