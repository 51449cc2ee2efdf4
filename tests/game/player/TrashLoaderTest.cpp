// The toy machine as the player meets it: items of its material leave the
// backpack one per tick into the intake until one toy's worth is inside, the
// machine works them up its belt and a toy appears on the output spot; it
// takes nothing meanwhile, and taking the toy opens it again.
#include <gtest/gtest.h>

#include "content/ToyTemplates.h"
#include "engine/path/SplineFollower.h"
#include "game/player/TrashLoader.h"
#include "game/progression/ToyCollectible.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

struct GameEventLog : engine::Component {
    std::vector<GameEvents> raised;
    void OnGameEvent(GameEvents e) { raised.push_back(e); }
    int Count(GameEvents e) const { return static_cast<int>(std::count(raised.begin(), raised.end(), e)); }
};

struct ToyMachineTest : ::testing::Test {
    EconomyScene e;
    TrashLoader* loader = nullptr;
    GameEventLog* events = nullptr;

    TrashLoader& Spawn(TrashType material = TrashType::Metal) {
        loader = e.s.Spawn(content::ToyMachine(material)).GetComponent<TrashLoader>();
        events = &e.s.world.CreateGameObject("Events").AddComponent<GameEventLog>();
        e.s.hub->ActionGameEvent.Subscribe(events, &GameEventLog::OnGameEvent);
        e.s.Frame();
        return *loader;
    }
    void EnterIntake() { e.MovePlayerInto(loader->gameObject(), content::kToyIntake); }
    ToyCollectible& Spot() { return *loader->toyCollectible.Get(); }
    int BagsInWorld() {
        int n = 0;
        for (auto& o : e.s.world.objects())
            if (!o->IsDestroying() && o->GetComponent<engine::SplineFollower>()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(ToyMachineTest, FillsOneItemATickWorksTheBagsUpTheBeltAndPutsOutTheToy) {
    TrashLoader& m = Spawn();
    ASSERT_EQ(m.requiredTrash, 10);
    EXPECT_FALSE(Spot().gameObject().activeSelf()) << "the output hides itself before the first toy";
    EXPECT_EQ(m.textCapacity->text(), "0/10");
    e.gc->metal = 14;
    e.gc->plastico = 5;
    EnterIntake();
    EXPECT_EQ(e.hub->shown.back(), (std::pair{GameUI::ToyRobotMachineDesc, 0}));

    // The intake opens for a second, then one can goes in every tenth of a second.
    e.s.RunSeconds(0.9f);
    EXPECT_EQ(m.trashCount, 0);
    e.s.RunSeconds(0.35f);
    EXPECT_GE(m.trashCount, 2);
    EXPECT_LE(m.trashCount, 4);
    EXPECT_EQ(e.gc->metal + m.trashCount, 14) << "every can is either carried or inside";
    e.s.RunSeconds(1.0f);
    EXPECT_EQ(e.gc->metal, 4) << "the rest stays in the backpack";
    EXPECT_EQ(e.gc->plastico, 5) << "other materials are left alone";
    EXPECT_TRUE(m.isMachineWorking);
    EXPECT_FALSE(m.IsRoutineRunning("StartLoading"));
    EXPECT_EQ(m.textCapacity->text(), m.workingText);
    EXPECT_TRUE(m.machineSmoke->isEmitting());
    EXPECT_GE(e.player->danceStops, 1);

    // One bag a second rides the belt; the last one's arrival makes the toy.
    int mostBags = 0;
    for (int f = 0; f < 60 * 14 && !Spot().isCreated; ++f) {
        e.s.Frame();
        mostBags = std::max(mostBags, BagsInWorld());
    }
    ASSERT_TRUE(Spot().isCreated);
    EXPECT_GE(mostBags, 1);
    EXPECT_EQ(BagsInWorld(), 0) << "every bag is gone at the end of the belt";
    EXPECT_TRUE(Spot().gameObject().activeSelf());
    EXPECT_EQ(m.textCapacity->text(), m.readyText);
    EXPECT_FALSE(m.machineSmoke->isEmitting());
    EXPECT_EQ(m.trashCount, 0);

    // While the toy waits the machine takes nothing, even on a fresh visit.
    e.LeaveZone();
    EnterIntake();
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(e.gc->metal, 4);

    // Taking a robot opens the machine again and clears the spot.
    e.s.hub->OnToyIsTaken(ToyType::Robot, false);
    e.s.Frame();
    EXPECT_FALSE(Spot().isCreated);
    EXPECT_FALSE(Spot().gameObject().activeSelf());
    EXPECT_EQ(m.textCapacity->text(), "0/10");
    e.LeaveZone();
    EnterIntake();
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(e.gc->metal, 0);
    EXPECT_EQ(m.trashCount, 4);
}

TEST_F(ToyMachineTest, WithoutItsMaterialItOnlyShowsItsPanelAndKeepsWhatWasLoaded) {
    TrashLoader& m = Spawn(TrashType::Plastico);
    ASSERT_EQ(m.requiredTrash, 30);
    // A full backpack of mixed trash and a pile of cans: nothing for this machine.
    e.gc->trash = e.gc->maxTrash;
    e.gc->metal = 20;
    EnterIntake();
    EXPECT_EQ(e.hub->shown.back(), (std::pair{GameUI::ToyLuckyCatMachineDesc, 0}));
    EXPECT_FALSE(m.IsRoutineRunning("StartLoading")) << "the intake stays shut";
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(m.trashCount, 0);
    EXPECT_EQ(e.gc->trash, e.gc->maxTrash);
    EXPECT_EQ(e.gc->metal, 20);

    // Leaving halfway keeps the bottles inside; coming back with more goes on counting.
    e.LeaveZone();
    EXPECT_EQ(e.hub->hidden.back(), (std::pair{GameUI::ToyLuckyCatMachineDesc, 0}));
    e.gc->plastico = 50;
    EnterIntake();
    e.s.RunSeconds(1.55f);
    e.LeaveZone();
    const int inside = m.trashCount;
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, 30);
    e.s.RunSeconds(1.0f);
    EXPECT_EQ(m.trashCount, inside);
    EXPECT_EQ(e.gc->plastico, 50 - inside);
    EXPECT_EQ(m.textCapacity->text(), std::to_string(inside) + "/30");
    EnterIntake();
    e.s.RunSeconds(5.0f);
    EXPECT_TRUE(m.isMachineWorking);
    EXPECT_EQ(e.gc->plastico, 20);
}

TEST(ToyMachine, OnlyTheMetalMachineTellsTheTutorialAndOnlyAtItsSteps) {
    struct Case {
        TrashType material;
        int step;
        int filled, spawned;
    };
    const Case cases[] = {
        {TrashType::Metal, 6, 1, 0},    {TrashType::Metal, 7, 0, 1}, {TrashType::Metal, -1, 0, 0},
        {TrashType::Organico, 6, 0, 0}, {TrashType::Papel, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.material)) + " at step " + std::to_string(c.step));
        EconomyScene scene;
        scene.gc->tutorialStatus = c.step;
        auto& m = *scene.s.Spawn(content::ToyMachine(c.material)).GetComponent<TrashLoader>();
        auto& log = scene.s.world.CreateGameObject("Events").AddComponent<GameEventLog>();
        scene.s.hub->ActionGameEvent.Subscribe(&log, &GameEventLog::OnGameEvent);
        scene.s.Frame();
        scene.gc->metal = scene.gc->plastico = scene.gc->organico = scene.gc->papel = 100;
        scene.MovePlayerInto(m.gameObject(), content::kToyIntake);
        for (int f = 0; f < 60 * 60 && !m.HasToyWaiting(); ++f) scene.s.Frame();
        ASSERT_TRUE(m.HasToyWaiting());
        EXPECT_EQ(log.Count(GameEvents::TutoToyMachineFilled), c.filled);
        EXPECT_EQ(log.Count(GameEvents::TutoToyMachineSpawned), c.spawned);
    }
}

TEST_F(ToyMachineTest, AToyOfAnotherMachineLeavesThisOneAlone) {
    TrashLoader& m = Spawn();
    e.gc->metal = 10;
    EnterIntake();
    for (int f = 0; f < 60 * 20 && !m.HasToyWaiting(); ++f) e.s.Frame();
    ASSERT_TRUE(m.HasToyWaiting());
    e.s.hub->OnToyIsTaken(ToyType::Dragon, true);
    e.s.Frame();
    EXPECT_TRUE(Spot().isCreated);
    EXPECT_EQ(m.textCapacity->text(), m.readyText);
}
