// The coin machine as the player sees it: trash leaves the backpack into the
// machine up to its capacity, bags of ten ride the conveyor into the shredder
// and each one drops a burst of coins; panels open and close at the intake.
#include <gtest/gtest.h>

#include "content/EconomyTemplates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "game/economy/Coins.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineAParticle.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

const glm::vec3 kIntake{0.0f, 0.0f, -2.3f};

struct MachineTest : ::testing::Test {
    EconomyScene e;
    MachineA* machine = nullptr;

    MachineA& Spawn(int id = 0) {
        machine = e.s.Spawn(content::CoinMachine({.id = id})).GetComponent<MachineA>();
        e.s.Frame();
        return *machine;
    }
    int Count(auto pred) {
        int n = 0;
        for (auto& o : e.s.world.objects())
            if (!o->IsDestroying() && pred(*o)) ++n;
        return n;
    }
    int CoinsInWorld() {
        return Count([](engine::GameObject& o) { return o.GetComponent<Coins>() != nullptr; });
    }
    int PilesShown() {
        int n = 0;
        for (auto& p : machine->statusTrashList) n += p->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(MachineTest, LoadsUntilFullKeepsTheRestAndBagsTenAtATime) {
    MachineA& m = Spawn();
    ASSERT_EQ(m.maxTrash, 150);
    ASSERT_GE(static_cast<int>(m.statusTrashList.size()), 600 / 20 + 1) << "piles for the largest capacity";
    e.gc->trash = 400;
    e.MovePlayerInto(m.gameObject(), kIntake);

    int prev = m.trashCount, bags = 0, taken = 0, prevTrash = e.gc->trash, highest = 0, pileMismatches = 0, bagged = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        e.s.Frame();
        const int added = prevTrash - e.gc->trash;  // loading runs after the machine's update
        taken += added;
        prevTrash = e.gc->trash;
        highest = std::max(highest, m.trashCount);
        // One pile from the first unit, one more for every further twenty.
        if (PilesShown() != (m.trashCount == 0 ? 0 : m.trashCount / 20 + 1)) ++pileMismatches;
        if (m.trashCount - added < prev) {
            ++bags;
            bagged += prev - (m.trashCount - added);
            EXPECT_EQ(prev - (m.trashCount - added), std::min(10, prev)) << "a bag takes ten units, or what is left";
        }
        prev = m.trashCount;
    }
    EXPECT_GE(bags, 3);
    EXPECT_EQ(pileMismatches, 0);
    EXPECT_EQ(m.textPercent->text(), std::to_string(m.trashCount) + "/150");
    EXPECT_EQ(highest, 150) << "loading went on until the machine was full";
    EXPECT_GT(e.gc->trash, 0) << "the rest stays in the backpack";
    EXPECT_EQ(taken, m.trashCount + bagged) << "no unit lost or made up on the way";
    EXPECT_FALSE(m.IsRoutineRunning("StartLoading"));
    EXPECT_GE(e.player->danceStops, 1);

    // Bags made room, but loading waits for the player to come in again.
    const int left = e.gc->trash;
    e.s.RunSeconds(3.0f);
    EXPECT_EQ(e.gc->trash, left);
    e.LeaveZone();
    e.MovePlayerInto(m.gameObject(), kIntake);
    e.s.RunSeconds(1.5f);
    EXPECT_LT(e.gc->trash, left);
}

TEST_F(MachineTest, FiveUnitsMakeOneBagThatPaysOneBurstAtTheShredder) {
    MachineA& m = Spawn();
    e.gc->trash = 5;
    e.MovePlayerInto(m.gameObject(), kIntake);
    e.s.RunSeconds(1.5f);
    EXPECT_EQ(e.gc->trash, 0);
    EXPECT_GE(e.player->danceStops, 1) << "the empty backpack ends the dance";

    // The first bag of the run left at once with the first unit; the other
    // four follow in the next bag two seconds later.
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(m.trashCount, 0);
    EXPECT_EQ(m.textPercent->text(), "0/150");
    EXPECT_FLOAT_EQ(m.percentImage->fillAmount, 0.0f);
    EXPECT_EQ(PilesShown(), 0);
    EXPECT_EQ(m.currentChildTrash, -1);
    EXPECT_EQ(static_cast<int>(m.listTrash.size()), 2);

    // Each bag rides to the shredder, sets it off and turns into eight coins.
    auto* mouth = m.gameObject().GetComponentInChildren<MachineAParticle>();
    bool shredded = false;
    for (int f = 0; f < 60 * 12 && !m.listTrash.empty(); ++f) {
        e.s.Frame();
        shredded = shredded || mouth->particleSystem->isEmitting();
    }
    EXPECT_TRUE(m.listTrash.empty());
    EXPECT_TRUE(shredded);
    EXPECT_GT(m.speedTrituradora, 0.0f);
    e.s.Frame();
    EXPECT_EQ(CoinsInWorld(), 16);
    EXPECT_EQ(e.gc->coins, 0) << "coins pay only when collected";

    // Idle, the wheels run down within six seconds and the burst ends.
    e.s.RunSeconds(6.5f);
    EXPECT_FLOAT_EQ(m.speedTrituradora, 0.0f);
    EXPECT_FALSE(mouth->particleSystem->isEmitting());
}

TEST_F(MachineTest, EnteringWithoutTrashShowsBothPanelsAndLeavingClosesThem) {
    MachineA& m = Spawn(1);
    e.MovePlayerInto(m.gameObject(), kIntake);
    using P = std::pair<GameUI, int>;
    EXPECT_EQ(e.hub->shown, (std::vector<P>{{GameUI::MachineCoins, 1}, {GameUI::MachineCoinsDesc, 1}}));
    EXPECT_FALSE(m.IsRoutineRunning("StartLoading"));
    e.LeaveZone();
    EXPECT_EQ(e.hub->hidden, (std::vector<P>{{GameUI::MachineCoinsDesc, 1}, {GameUI::MachineCoins, 1}}));
}

TEST_F(MachineTest, LeavingStopsLoadingAtOnce) {
    MachineA& m = Spawn();
    e.gc->trash = 100;
    e.MovePlayerInto(m.gameObject(), kIntake);
    e.s.RunSeconds(1.0f);
    e.LeaveZone();
    const int left = e.gc->trash;
    EXPECT_LT(left, 100);
    e.s.RunSeconds(1.0f);
    EXPECT_EQ(e.gc->trash, left);
    EXPECT_FALSE(m.trashParticle->isEmitting());
}

TEST_F(MachineTest, AnUpgradeRaisesTheCapacityThroughTheRefresh) {
    std::vector<MachineA*> machines;
    for (int id = 0; id < 3; ++id)
        machines.push_back(
            e.s.Spawn(content::CoinMachine({.id = id}), {20.0f * id, 0.0f, 30.0f}).GetComponent<MachineA>());
    e.s.Frame();
    struct Case {
        int level0, level1, level2;
        int capacity0, capacity1, capacity2;
    };
    for (Case c : {Case{0, 0, 0, 150, 150, 150}, Case{1, 2, 3, 170, 200, 230}, Case{5, 4, 9, 300, 260, 530}}) {
        e.gc->levelMachine = {c.level0, c.level1};
        e.gc->levelMachineC = c.level2;
        e.s.hub->OnCashChanged(0);  // what every buy raises after the level rises
        EXPECT_EQ(machines[0]->maxTrash, c.capacity0);
        EXPECT_EQ(machines[1]->maxTrash, c.capacity1);
        EXPECT_EQ(machines[2]->maxTrash, c.capacity2);
        EXPECT_EQ(machines[2]->textPercent->text(), "0/" + std::to_string(c.capacity2));
    }
}

TEST_F(MachineTest, SlowMachinesSendBagsOverEightSecondsEveryFourToSix) {
    MachineA& m = Spawn(2);
    e.gc->trash = 60;
    e.MovePlayerInto(m.gameObject(), kIntake);
    e.s.RunSeconds(3.0f);
    ASSERT_FALSE(m.listTrash.empty());
    auto* follower = m.listTrash.front()->GetComponent<engine::SplineFollower>();
    EXPECT_EQ(follower->followMode, engine::SplineFollowMode::Duration);
    EXPECT_FLOAT_EQ(follower->duration, 8.0f);
    EXPECT_GE(m.unloadDelayTime, 4.0f);
    EXPECT_LE(m.unloadDelayTime, 6.0f);
}
