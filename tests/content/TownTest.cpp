// The play scene as the town builds it: the controller wired to its HUD,
// cameras and tutorial targets, ZoneA's trash, machine and first bridge, the
// metal store behind it, thirteen named areas beyond ZoneA, and a first walk
// with the joystick that fills the backpack, held by the sea until the bridge
// is bought.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/Town.h"
#include "content/town/TownLayout.h"
#include "engine/camera/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/economy/MachineA.h"
#include "game/events/AreaAnalytics.h"
#include "game/player/TrashController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

class TownTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::BuildPlayScene(s.world);
        s.Frame();  // spawn points fill in their Start
    }
    game::GameController& Game() { return *game::GameController::Instance; }
    game::Unlockeable* Piece(const char* name) {
        engine::GameObject* o = s.world.Find(name);
        return o ? o->GetComponent<game::Unlockeable>() : nullptr;
    }
    int NormalTrashIn(int area) {
        const glm::vec3 c = content::TownLayout::Centre(area);
        int n = 0;
        for (auto* t : s.world.FindObjectsOfType<game::TrashController>()) {
            glm::vec3 p = t->transform().position();
            if (t->trashType == game::TrashType::Normal && std::abs(p.x - c.x) < content::TownLayout::kIslandHalf &&
                std::abs(p.z - c.z) < content::TownLayout::kIslandHalf)
                ++n;
        }
        return n;
    }
    SceneFixture s;
};

TEST_F(TownTest, ControllerIsWiredToTheScene) {
    ASSERT_NE(game::GameController::Instance, nullptr);
    game::GameController& gc = Game();
    EXPECT_TRUE(gc.UIIngame);
    EXPECT_TRUE(gc.textCoins && gc.textTrash && gc.trashBgImage);
    EXPECT_EQ(gc.trashImageStatusColors.size(), 2u);
    EXPECT_EQ(gc.trashTextStatusColors.size(), 2u);
    // Every counter box is its label's grandparent.
    for (auto* box : {&gc.uiMetalCont, &gc.uiPapelCont, &gc.uiPlasticoCont, &gc.uiOrganicoCont, &gc.uiToyRobotCont,
                      &gc.uiToyCatCont, &gc.uiToyCactusCont, &gc.uiToyDragonCont})
        EXPECT_TRUE(*box);
    EXPECT_TRUE(gc.vCamUpgrades && gc.vCamAccesory && gc.vCamRV);
    EXPECT_TRUE(gc.mainCamera);
    EXPECT_EQ(gc.mainCamera->gameObject().tag, "MainCamera");
    EXPECT_TRUE(gc.UIPlayer && gc.UICoinMachine0 && gc.UICoinMachine1 && gc.UICoinMachine2 && gc.itemCoinTemplate);
    EXPECT_EQ(s.world.FindGameObjectsWithTag("CoinIconUI").size(), 1u);
    ASSERT_TRUE(gc.TutorialPoints);
    ASSERT_GE(gc.TutorialPoints->transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gc.TutorialPoints->transform().GetChild(i)->gameObject().tag, "ArrowTarget");
    // The tutorial's first step lights its target at start.
    EXPECT_TRUE(gc.TutorialPoints->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(gc.textTrash->text(), "0/80");
}

TEST_F(TownTest, ZoneAHoldsTheFirstLoop) {
    EXPECT_GE(NormalTrashIn(0), 50);
    EXPECT_EQ(s.world.FindObjectsOfType<game::MachineA>().size(), 1u);

    game::Unlockeable* bridge = Piece("Bridge_ZoneB");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->unlockableName, game::UnlockableNames::Bridge_Unlocked);
    EXPECT_EQ(bridge->itemNumber, 0);
    EXPECT_EQ(bridge->cost, 30);
    EXPECT_FALSE(bridge->isHidden);

    game::Unlockeable* store = Piece("Store_Metal");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->unlockableName, game::UnlockableNames::Store_Metal_Unlocked);
    EXPECT_EQ(store->itemNumber, 0);
    EXPECT_TRUE(store->isHidden) << "it shows once the bridge is bought";
    EXPECT_EQ(Game().listUnlockeables.size(), Game().unlockableGO.size());

    // Buying the bridge shows the metal store; buying that, the next bridges.
    bridge->Unlock();
    EXPECT_FALSE(store->isHidden);
    store->Unlock();
    for (const char* next : {"Bridge_ZoneC", "Bridge_ZoneD"}) {
        ASSERT_NE(Piece(next), nullptr) << next;
        EXPECT_FALSE(Piece(next)->isHidden) << next;
    }
}

TEST_F(TownTest, ThirteenNamedAreasBeyondZoneA) {
    std::set<std::string> names;
    for (auto* a : s.world.FindObjectsOfType<game::AreaAnalytics>(true))
        if (a->areaName != "ZoneA") names.insert(a->areaName);
    EXPECT_GE(names.size(), 13u);
    // Every built area beyond ZoneA has trash to sell at its store.
    for (int i = 1; i < content::TownLayout::kAreas; ++i) {
        if (!content::TownLayout::Area(i).built) continue;
        EXPECT_GT(NormalTrashIn(i), 0) << content::TownLayout::Area(i).name;
    }
}

TEST_F(TownTest, AWalkWithTheJoystickFillsTheBackpack) {
    s.RunSeconds(0.5f);
    const int before = Game().trash;
    // Toward the first tutorial target, the nearest pile: screen up is north.
    engine::Transform* player = &s.world.FindGameObjectsWithTag("Player").front()->transform();
    glm::vec3 target = Game().TutorialPoints->transform().GetChild(0)->position();
    glm::vec3 way = target - player->position();
    glm::vec2 dir = glm::normalize(glm::vec2(way.x, way.z));
    auto& input = s.world.GetSystem<engine::EventSystem>();
    const glm::vec2 press{540, 600};
    input.PointerDown(0, press);
    s.Frame();
    input.PointerMove(0, press + dir * 120.0f);
    s.RunSeconds(4.0f);
    input.PointerUp(0, press + dir * 120.0f);
    s.RunSeconds(2.0f);
    EXPECT_GE(Game().trash, before + 5) << "the walk reached the pile and the vacuum pulled it in";
    EXPECT_EQ(Game().textTrash->text(), std::to_string(Game().trash) + "/80");
}


// The sea stops the character until the bridge over it is bought.
TEST_F(TownTest, TheSeaHoldsThePlayerUntilTheBridgeIsBought) {
    engine::Transform* player = &s.world.FindGameObjectsWithTag("Player").front()->transform();
    auto& input = s.world.GetSystem<engine::EventSystem>();
    auto walkNorth = [&](float seconds) {
        input.PointerDown(0, {540, 600});
        s.Frame();
        input.PointerMove(0, {540, 720});
        s.RunSeconds(seconds);
        input.PointerUp(0, {540, 720});
        s.Frame();
    };
    const float shore = content::TownLayout::Centre(0).z + content::TownLayout::kIslandHalf;
    walkNorth(8.0f);
    EXPECT_LE(player->position().z, shore);
    EXPECT_GT(player->position().z, shore - 3.0f) << "it walked up to the water";

    Piece("Bridge_ZoneB")->Unlock();
    walkNorth(8.0f);
    EXPECT_GT(player->position().z, shore + content::TownLayout::kBridgeLength) << "over the bridge onto ZoneB";
}

}  // namespace
