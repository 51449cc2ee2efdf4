// The burn machine as the player meets it: trash from the backpack is bagged
// ten at a time and rides into the burner, which burns five seconds a bag and
// drops a coin burst every 2.5 seconds of burning at its drop points in turn.
#include <gtest/gtest.h>

#include <vector>

#include "content/EconomyTemplates.h"
#include "content/TownLifeTemplates.h"
#include "engine/path/SplineFollower.h"
#include "game/economy/BurnerCtrl.h"
#include "game/economy/MachineBurn.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

struct BurnScene {
    EconomyScene e;
    MachineBurn* machine = nullptr;
    BurnerCtrl* burner = nullptr;

    BurnScene() {
        machine = e.s.Spawn(content::BurnMachine()).GetComponent<MachineBurn>();
        burner = e.s.world.Find("Mouth")->GetComponent<BurnerCtrl>();
        // Bursts that stay where they were dropped, to be counted.
        burner->coinsTemplate = {"Burst", [](engine::GameObject& o) { o.tag = "Burst"; }};
        e.s.Frame();
    }
    std::vector<glm::vec3> Bursts() {
        std::vector<glm::vec3> out;
        for (auto* g : e.s.world.FindGameObjectsWithTag("Burst")) out.push_back(g->transform().position());
        return out;
    }
    // A bag dropped into the burner's mouth, as the conveyor delivers it.
    void DropBag() {
        auto& bag = e.s.Spawn(content::ConveyorBag(false), burner->transform().position());
        bag.GetComponent<engine::SplineFollower>()->SetEnabled(false);
        e.s.Frame();
        e.s.world.Destroy(&bag);
    }
};

struct BurnTest : ::testing::Test, BurnScene {};

}  // namespace

TEST(BurnMachine, EachBagBurnsFiveSecondsAndBurningTimeAddsUp) {
    struct Case {
        int bags;
        float apart;     // seconds between bags
        float fireEnds;  // seconds after the first bag
        size_t bursts;
    };
    for (Case c : {Case{1, 0.0f, 5.0f, 2}, Case{3, 1.0f, 15.0f, 6}}) {
        SCOPED_TRACE(c.bags);
        BurnScene t;
        float clock = 0.0f;
        for (int i = 0; i < c.bags; ++i) {
            if (i > 0) {
                t.e.s.RunSeconds(c.apart - t.e.s.kStep);
                clock += c.apart - t.e.s.kStep;
            }
            t.DropBag();
            clock += t.e.s.kStep;
        }
        t.e.s.RunSeconds(c.fireEnds - clock - 0.2f);
        EXPECT_GT(t.burner->workingTimer, 0.0f) << "still burning just before the end";
        t.e.s.RunSeconds(0.4f);
        EXPECT_EQ(t.burner->workingTimer, 0.0f);
        EXPECT_EQ(t.burner->spawnCoinTimer, 0.0f);
        EXPECT_EQ(t.Bursts().size(), c.bursts);
    }
}

TEST_F(BurnTest, BurstsDropAtThePointsInTurn) {
    for (int i = 0; i < 3; ++i) DropBag();  // 15 s of fire: six bursts over three points
    e.s.RunSeconds(16.0f);
    ASSERT_EQ(burner->listSpawnCoins.size(), 3u);
    std::vector<glm::vec3> seen = Bursts();
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
        glm::vec3 want = burner->listSpawnCoins[i % 3];
        EXPECT_NEAR(seen[i].x, want.x, 1e-3f) << i;
        EXPECT_NEAR(seen[i].z, want.z, 1e-3f) << i;
    }
}

TEST_F(BurnTest, AnEmptyBackpackShowsBothPanelsAndLoadsNothing) {
    e.gc->trash = 0;
    e.MovePlayerInto(machine->gameObject(), {0, 0, -2.3f});
    e.s.RunSeconds(2.0f);
    ASSERT_GE(e.hub->shown.size(), 2u);
    EXPECT_EQ(e.hub->shown[0], std::make_pair(GameUI::BurnMachine, 0));
    EXPECT_EQ(e.hub->shown[1], std::make_pair(GameUI::BurnMachineDesc, 0));
    EXPECT_EQ(machine->trashCount, 0);
    e.LeaveZone();
    EXPECT_EQ(e.hub->hidden.size(), 2u);
}

// The first bag of the run leaves at once with the first unit in: 1, 10, 10, 4.
TEST_F(BurnTest, TwentyFiveUnitsRideAsFourBagsTheLastOneShortAndEveryBagBurns) {
    EXPECT_EQ(machine->maxTrash, 300);
    e.gc->trash = 25;
    e.MovePlayerInto(machine->gameObject(), {0, 0, -2.3f});
    int bags = 0;
    size_t onBelt = 0;
    for (int f = 0; f < 60 * 45; ++f) {
        e.s.Frame();
        if (machine->listTrash.size() > onBelt) ++bags;
        onBelt = machine->listTrash.size();
    }
    EXPECT_EQ(e.gc->trash, 0);
    EXPECT_EQ(bags, 4);
    EXPECT_EQ(machine->trashCount, 0) << "a last bag of five empties the machine";
    EXPECT_EQ(machine->currentChildTrash, -1);
    EXPECT_TRUE(machine->listTrash.empty()) << "every bag reached the burner";
    EXPECT_EQ(machine->textPercent->text(), "0/300");
    EXPECT_EQ(Bursts().size(), 8u) << "two bursts a bag";
}
