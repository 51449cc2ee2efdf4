// The town's life as the play scene builds it: workmen with their yards, the
// hireable worker by the first coin machine, the crane of ZoneB, townspeople,
// price bubbles over every store, the burn machine behind its unlockable, the
// rats waiting for a notification, and the ad-break camera taking over.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/Town.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/NavSystem.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineBurn.h"
#include "game/economy/MachineIman.h"
#include "game/economy/StorePlayer.h"
#include "game/player/GarbageParent.h"
#include "game/player/TrashLoader.h"
#include "game/progression/DialogInfo.h"
#include "game/progression/NPCController.h"
#include "game/progression/NotificationsCtrl.h"
#include "game/progression/RatCtrl.h"
#include "game/progression/Unlockeable.h"
#include "game/progression/WorkersController.h"
#include "game/progression/Workman.h"
#include "tests/support/SceneFixture.h"

namespace {

struct TownLife : ::testing::Test {
    testing_support::SceneFixture s;
    void SetUp() override {
        content::BuildPlayScene(s.world);
        s.Frame();
    }
    template <typename T>
    size_t Count() const {
        return s.world.FindObjectsOfType<T>(true).size();
    }
};

}  // namespace

TEST_F(TownLife, EveryHelperHasItsPlaceAndEveryStoreItsBubble) {
    auto workmen = s.world.FindObjectsOfType<game::Workman>(true);
    ASSERT_GE(workmen.size(), 2u);
    for (auto* w : workmen) {
        ASSERT_TRUE(w->loadZonePosition);
        EXPECT_EQ(w->loadZonePosition->tag, "LoadZoneWorker");
        EXPECT_GE(w->listGarbageParents.size(), 4u) << w->gameObject().name;
    }
    auto* hire = s.world.FindObjectOfType<game::WorkersController>();
    ASSERT_TRUE(hire);
    ASSERT_EQ(hire->coinMachines.size(), 1u);
    EXPECT_EQ(hire->coinMachines[0]->id, 0);
    EXPECT_LT(glm::distance(hire->transform().position(), hire->coinMachines[0]->transform().position()), 8.0f);
    auto* crane = s.world.FindObjectOfType<game::MachineIman>();
    ASSERT_TRUE(crane);
    EXPECT_GE(crane->listGarbage.size(), crane->listGarbageParents.size());
    EXPECT_EQ(crane->listGarbageParents.size(), 4u);
    EXPECT_GE(Count<game::NPCController>(), 3u);
    for (auto* npc : s.world.FindObjectsOfType<game::NPCController>(true)) EXPECT_GE(npc->dialogs.size(), 2u);
    // Every store and toy machine carries a bubble for its own window.
    for (auto* store : s.world.FindObjectsOfType<game::StorePlayer>(true)) {
        if (!game::MaterialOfStore(store->playerUI)) continue;
        auto* bubble = store->gameObject().GetComponentInChildren<game::DialogInfo>(true);
        ASSERT_TRUE(bubble) << store->gameObject().name;
        EXPECT_EQ(bubble->gameUI, store->playerUI);
    }
    auto machines = s.world.FindObjectsOfType<game::TrashLoader>(true);
    EXPECT_GE(machines.size(), 1u);
    for (auto* m : machines) {
        auto* bubble = m->gameObject().GetComponentInChildren<game::DialogInfo>(true);
        ASSERT_TRUE(bubble) << m->gameObject().name;
        EXPECT_EQ(bubble->gameUI, game::MaterialOf(m->garbageType)->toyMachineDesc);
    }
    // The burn machine waits behind its unlockable.
    auto* burn = s.world.FindObjectOfType<game::MachineBurn>(true);
    ASSERT_TRUE(burn);
    EXPECT_FALSE(burn->gameObject().activeInHierarchy());
    auto* pad = burn->gameObject().GetComponentInParent<game::Unlockeable>();
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->unlockableName, game::UnlockableNames::Burn_Machine_Unlocked);
    // Rats wait, switched off, for a notification.
    auto* ctrl = s.world.FindObjectOfType<game::NotificationsCtrl>();
    ASSERT_TRUE(ctrl && ctrl->RatsContainer);
    EXPECT_FALSE(ctrl->RatsContainer->activeSelf());
    EXPECT_GE(Count<game::RatCtrl>(), 4u);
    EXPECT_TRUE(game::GameController::Instance->FXExplosion);
    // The walkers' ground is the islands: ZoneA's middle is on it, the sea is not.
    const auto& mesh = engine::NavSystem::Of(s.world).mesh;
    EXPECT_TRUE(mesh.IsWalkable({0, 0}));
    EXPECT_FALSE(mesh.IsWalkable({0, 16}));
}

TEST_F(TownLife, TheAdBreakCameraTakesOverFromTheGameplayCamera) {
    auto* brain = s.world.FindObjectOfType<engine::CameraBrain>();
    ASSERT_TRUE(brain);
    game::GameController& gc = *game::GameController::Instance;
    s.RunSeconds(0.2f);
    ASSERT_TRUE(brain->activeVirtualCamera());
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name, "CM Gameplay");
    gc.vCamRV->priority = game::GameController::kAdBreakCameraPriority;
    s.RunSeconds(0.2f);
    EXPECT_EQ(brain->activeVirtualCamera(), gc.vCamRV.Get());
    gc.OnRVTimerPopupCompleted();
    s.RunSeconds(0.2f);
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name, "CM Gameplay");
}

TEST_F(TownLife, BuyingABridgeJoinsItsIslandToTheWalkersGround) {
    const auto& mesh = engine::NavSystem::Of(s.world).mesh;
    const glm::vec2 zoneA{0, 0}, zoneB{0, 32};
    EXPECT_FALSE(mesh.Reachable(zoneA, zoneB));
    s.world.Find("Bridge_ZoneB")->GetComponent<game::Unlockeable>()->Unlock();
    s.Frame();
    EXPECT_TRUE(mesh.Reachable(zoneA, zoneB));
}

// With no ad breaks at all, every spot the player empties on the islands is
// filled again by its workman or by the crane.
TEST_F(TownLife, EmptiedSpotsRefillWithoutAdBreaks) {
    auto spots = s.world.FindObjectsOfType<game::GarbageParent>();
    ASSERT_GE(spots.size(), 20u);
    for (auto* p : spots) p->isFilled = false;  // the player walked through them all
    s.RunSeconds(120.0f);
    int empty = 0;
    std::string which;
    for (auto* p : spots)
        if (!p->isFilled) {
            ++empty;
            which += p->gameObject().name + " ";
        }
    EXPECT_EQ(empty, 0) << which;
}
