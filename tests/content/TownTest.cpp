// The play scene as the town builds it: the controller wired to its HUD,
// cameras and tutorial targets, ZoneA's trash, machine and first bridge, the
// metal store behind it, thirteen named areas beyond ZoneA each opened by
// bridges from ZoneA, the pieces' zones apart, every store's material lying
// about, and a first walk with the joystick that fills the backpack, held by
// the sea until the bridge is bought.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/Town.h"
#include "content/town/TownLayout.h"
#include "engine/camera/Camera.h"
#include "engine/nav/Ground.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineBurn.h"
#include "game/economy/MachineIman.h"
#include "game/economy/StorePlayer.h"
#include "game/economy/StorePlayerDesc.h"
#include "game/events/AreaAnalytics.h"
#include "game/player/GarbageParent.h"
#include "game/player/TrashController.h"
#include "game/player/TrashLoader.h"
#include "game/progression/NPCController.h"
#include "game/progression/ToyCollectible.h"
#include "game/progression/UnlockableAccesories.h"
#include "game/progression/Unlockeable.h"
#include "game/progression/WorkersController.h"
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
    std::vector<game::Unlockeable*> Pads() { return s.world.FindObjectsOfType<game::Unlockeable>(true); }
    // Buys every piece there is, as the developer tools do, and lets the
    // built pieces start.
    void BuyEverything() {
        for (auto* u : Pads()) u->Unlock();
        s.RunSeconds(0.2f);
    }
    // The area whose island holds a point; -1 over the water.
    static int AreaAt(glm::vec3 p) {
        for (int i = 0; i < content::TownLayout::kAreas; ++i) {
            const glm::vec3 c = content::TownLayout::Centre(i);
            if (std::abs(p.x - c.x) <= content::TownLayout::kIslandHalf &&
                std::abs(p.z - c.z) <= content::TownLayout::kIslandHalf)
                return i;
        }
        return -1;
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

// One volume per island, each under its own name: the analytics keys and
// the found count of the area bar rely on it. The save knows each piece by
// its object's name, and the bridge events by the bridge's label.
TEST_F(TownTest, AreasAndPiecesGoByNamesOfTheirOwn) {
    std::set<std::string> areas;
    size_t volumes = 0;
    for (auto* a : s.world.FindObjectsOfType<game::AreaAnalytics>(true)) {
        ++volumes;
        areas.insert(a->areaName);
        EXPECT_EQ(AreaAt(a->transform().position()), content::TownLayout::Find(a->areaName)) << a->areaName;
    }
    EXPECT_EQ(volumes, 14u);
    EXPECT_EQ(areas.size(), 14u);
    EXPECT_TRUE(areas.count("ZoneA"));

    std::set<std::string> names, bridgeIds;
    const auto pads = Pads();
    for (auto* u : pads) {
        EXPECT_TRUE(names.insert(u->gameObject().name).second) << u->gameObject().name;
        if (u->unlockableName == game::UnlockableNames::Bridge_Unlocked) {
            EXPECT_TRUE(bridgeIds.insert(u->unlockableID).second) << u->unlockableID;
        }
    }
    EXPECT_EQ(pads.size(), 26u) << "a bridge and a piece on each of the thirteen islands";
    EXPECT_EQ(bridgeIds.size(), 13u);
}

// Buying what shows, round after round, opens the whole town. A piece shows
// only once the player can walk to it from the start over bought bridges,
// and in the end every piece is bought and every island walkable.
TEST_F(TownTest, EveryPieceIsReachedFromZoneAThroughBridges) {
    auto* ground = s.world.Find("TownGround")->GetComponent<engine::nav::Ground>();
    ASSERT_NE(ground, nullptr);
    const glm::vec3 start = s.world.FindGameObjectsWithTag("Player").front()->transform().position();
    auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    std::set<std::string> bought;
    for (bool any = true; any;) {
        any = false;
        for (auto* u : Pads()) {
            if (u->isHidden || u->isUnlocked) continue;
            EXPECT_TRUE(ground->OpenMap().Reachable(flat(start), flat(u->transform().position())))
                << u->gameObject().name << " shows before the way to it is open";
            u->Unlock();
            bought.insert(u->gameObject().name);
            any = true;
        }
    }
    for (auto* u : Pads()) EXPECT_TRUE(u->isUnlocked) << u->gameObject().name << " never shows";
    EXPECT_EQ(bought.size(), Pads().size());
    const engine::nav::GroundMap map = ground->OpenMap();
    for (int i = 0; i < content::TownLayout::kAreas; ++i)
        EXPECT_TRUE(map.Reachable(flat(start), flat(content::TownLayout::Centre(i))))
            << content::TownLayout::Area(i).name;
    // Prices rise with the way: a piece costs more than the one on the island it is reached from.
    for (int i = 2; i < content::TownLayout::kAreas; ++i) {
        const content::TownArea& a = content::TownLayout::Area(i);
        const content::TownArea& from = content::TownLayout::Area(a.from);
        if (a.from > 0) {
            EXPECT_GT(a.pieceNumber, from.pieceNumber) << a.name;
            EXPECT_GT(a.bridgeNumber, from.bridgeNumber) << a.name;
        }
    }
}

// Every store buys a material the town's piles carry, and stands with the toy
// machine of that material; the spawn points of a new game carry all four.
TEST_F(TownTest, EveryStoresMaterialLiesAboutTheTown) {
    BuyEverything();
    std::set<game::TrashType> lying;
    for (auto* t : s.world.FindObjectsOfType<game::TrashController>()) lying.insert(t->trashType);
    std::set<game::TrashType> sold, made;
    for (auto* store : s.world.FindObjectsOfType<game::StorePlayer>())
        if (const game::Material* m = game::MaterialOfStore(store->playerUI)) sold.insert(m->trash);
    for (auto* machine : s.world.FindObjectsOfType<game::TrashLoader>()) made.insert(machine->garbageType);
    EXPECT_EQ(sold.size(), 4u);
    EXPECT_EQ(made, sold);
    for (game::TrashType m : sold) EXPECT_TRUE(lying.count(m)) << game::ToString(m);
    // Three coin machines, one per saved level, and the burn machine.
    std::set<int> ids;
    for (auto* m : s.world.FindObjectsOfType<game::MachineA>()) ids.insert(m->id);
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(s.world.FindObjectsOfType<game::MachineBurn>().size(), 1u);
}

// The zones the player walks into (pads, machine intakes, stores, toy
// machines, spawn points, pick-ups, people, yards) never overlap, so no walk
// meant for one starts another. A pad and what it builds are one piece.
TEST_F(TownTest, NoTwoPiecesZonesOverlap) {
    BuyEverything();
    struct Zone {
        engine::Collider* collider;
        engine::Bounds box;
    };
    std::vector<Zone> zones;
    auto add = [&](engine::Component& c) {
        for (auto* col : c.gameObject().GetComponents<engine::Collider>())
            if (col->isTrigger) zones.push_back({col, col->bounds()});
    };
    auto addAll = [&]<typename T>() {
        for (auto* c : s.world.FindObjectsOfType<T>(true)) add(*c);
    };
    addAll.operator()<game::Unlockeable>();
    addAll.operator()<game::StorePlayer>();
    addAll.operator()<game::StorePlayerDesc>();
    addAll.operator()<game::MachineA>();
    addAll.operator()<game::MachineBurn>();
    addAll.operator()<game::TrashLoader>();
    addAll.operator()<game::ToyCollectible>();
    addAll.operator()<game::GarbageParent>();
    addAll.operator()<game::UnlockableAccesories>();
    addAll.operator()<game::NPCController>();
    addAll.operator()<game::WorkersController>();
    for (auto* yard : s.world.FindGameObjectsWithTag("LoadZoneWorker"))
        for (auto* col : yard->GetComponents<engine::Collider>()) zones.push_back({col, col->bounds()});
    ASSERT_GT(zones.size(), 100u);
    auto within = [](const engine::Transform& t, const engine::Transform& root) {
        for (const engine::Transform* p = &t; p; p = p->parent())
            if (p == &root) return true;
        return false;
    };
    // Overlap on the ground plane, edges that touch allowed.
    auto overlap = [](const engine::Bounds& a, const engine::Bounds& b) {
        constexpr float kTouch = 0.01f;
        return a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.z < b.max.z - kTouch &&
               b.min.z < a.max.z - kTouch;
    };
    std::string clashes;
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j) {
            const engine::Transform& a = zones[i].collider->transform();
            const engine::Transform& b = zones[j].collider->transform();
            if (&a.gameObject() == &b.gameObject()) continue;
            const bool onePiece = [&] {
                for (const engine::Transform* p = &a; p; p = p->parent())
                    if (p->gameObject().GetComponent<game::Unlockeable>() && within(b, *p)) return true;
                for (const engine::Transform* p = &b; p; p = p->parent())
                    if (p->gameObject().GetComponent<game::Unlockeable>() && within(a, *p)) return true;
                return false;
            }();
            if (onePiece || !overlap(zones[i].box, zones[j].box)) continue;
            clashes += a.gameObject().name + " / " + b.gameObject().name + "; ";
        }
    EXPECT_EQ(clashes, "");
}

// The second and third coin machines answer to their own saved levels, and a
// big piece, once bought, heaps its spots and its crane restocks them.
TEST_F(TownTest, TheFarPiecesWork) {
    BuyEverything();
    game::GameController& gc = Game();
    for (int id : {1, 2}) {
        gc.BuyUpgradeMachine(id, true);
        gc.BuyUpgradeMachine(id, true);
    }
    s.Frame();
    for (auto* m : s.world.FindObjectsOfType<game::MachineA>())
        EXPECT_EQ(m->maxTrash, m->id == 0 ? 150 : 200) << "machine " << m->id;

    for (const char* name : {"Big_Trash_Can_ZoneI", "Big_Truck_ZoneJ"}) {
        game::Unlockeable* piece = Piece(name);
        ASSERT_NE(piece, nullptr) << name;
        auto spots = piece->gameObject().GetComponentsInChildren<game::GarbageParent>();
        ASSERT_GE(spots.size(), 4u) << name;
        ASSERT_EQ(piece->gameObject().GetComponentsInChildren<game::MachineIman>().size(), 1u) << name;
        for (auto* p : spots) {
            EXPECT_TRUE(p->isFilled) << name;
            EXPECT_EQ(
                p->typeOfGarbage,
                (std::vector<game::GarbageType>{content::TownLayout::Area(AreaAt(p->transform().position())).trash}));
            p->isFilled = false;  // the player walked through them all
        }
    }
    s.RunSeconds(30.0f);
    for (const char* name : {"Big_Trash_Can_ZoneI", "Big_Truck_ZoneJ"})
        for (auto* p : Piece(name)->gameObject().GetComponentsInChildren<game::GarbageParent>())
            EXPECT_TRUE(p->isFilled) << p->gameObject().name << " restocked by the crane";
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
