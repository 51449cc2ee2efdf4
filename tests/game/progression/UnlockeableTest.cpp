// Unlockable pads as the player meets them: prices, coins flowing in a few per
// frame while the player stands on the pad, the purse running dry, the build
// on the last coin, and a partial payment that outlives a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/ProgressionTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FileManager.h"
#include "game/core/GameController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

// Keeps events in the order raised, so a test that compares the whole list also proves that
// nothing extra was raised.
class GameEventsSeen : public engine::Component {
public:
    std::vector<GameEvents> seen;
    void OnGameEvent(GameEvents e) { seen.push_back(e); }
};

struct Pad {
    // The defaults let a list entry stop after the kind, and the constructor lets emplace_back
    // build a Pad from loose arguments.
    Pad(std::string n, UnlockableNames k, int item = 0, bool h = false, std::string i = {})
        : name(std::move(n)), kind(k), itemNumber(item), hidden(h), id(std::move(i)) {}
    // Also the key of the pad's record in the save (idStr), so names must differ within a town and
    // stay the same across a restart.
    std::string name;
    UnlockableNames kind;
    int itemNumber;
    bool hidden;
    // Used in the analytics of bridges, as in "Unlockables:Bridge:B0"; other pieces are reported
    // by name.
    std::string id;
};

// The player, the event log and the scene last for the whole test; only the pads and the
// controller are torn down and rebuilt. gc is null while no town stands, and the pointers in pads
// hold only until Quit.
struct UnlockeableTest : ::testing::Test {
    SceneFixture s;
    engine::Ref<engine::GameObject> player;
    GameController* gc = nullptr;
    std::vector<Unlockeable*> pads;
    GameEventsSeen* events = nullptr;

    UnlockeableTest() {
        player = &s.PlayerBall();
        events = &s.world.CreateGameObject("events").AddComponent<GameEventsSeen>();
        s.hub->ActionGameEvent.Subscribe(events, &GameEventsSeen::OnGameEvent);
    }

    // The pads, then the controller, as the town builds them; pad i stands at x = 10 i.
    void Build(const std::vector<Pad>& list, int tutorialStatus = 0) {
        pads.clear();
        // Pads and controller are created inside one batch, so the town is complete when the batch
        // ends.
        s.world.BeginBatch();
        for (size_t i = 0; i < list.size(); ++i) {
            const Pad& p = list[i];
            content::UnlockablePadOptions o;
            o.name = p.name;
            o.unlockableName = p.kind;
            o.unlockableID = p.id;
            o.itemNumber = p.itemNumber;
            o.isHidden = p.hidden;
            auto& obj = s.Spawn(content::UnlockablePad(o), {10.0f * static_cast<float>(i), 0, 0});
            pads.push_back(obj.GetComponent<Unlockeable>());
        }
        gc = &testing_support::SpawnTownController(s.world);
        s.world.EndBatch();
        // Overrides whatever status the controller holds after the batch, which is why Restart
        // passes -1 itself.
        gc->tutorialStatus = tutorialStatus;
        s.Frame();
    }

    // Quit and start again on the same data folder.
    void Restart(const std::vector<Pad>& list) {
        Quit();
        Build(list, -1);
    }
    void Quit() {
        for (auto* p : pads) s.world.Destroy(&p->gameObject());
        s.world.Destroy(&gc->gameObject());
        // Destruction is carried out in the frame, so the old pieces are gone before a new town is
        // built. pads keeps its old pointers until Build clears it.
        s.Frame();
        gc = nullptr;
    }

    void StepOn(size_t i) {
        // Half a unit above the pad; the frame that follows delivers the entry, and the half
        // second before paying counts from there.
        player->transform().SetPosition(pads[i]->transform().position() + glm::vec3(0, 0.5f, 0));
        s.Frame();
    }
    void StepOff() {
        // The pads stand in a row at z = 0, so z = 100 is clear of all of them.
        player->transform().SetPosition({100, 0, 100});
        s.Frame();
    }
    // Returns the raw text, so tests check what was really written and not what a load makes of
    // it.
    std::string SaveFile() {
        std::string text;
        engine::DataFolder::ReadText("QXDataV3.dat", text);
        return text;
    }
    // The analytics log puts "design " before each event; callers leave it out.
    bool Sent(const std::string& e) const {
        return std::find(s.analytics->events.begin(), s.analytics->events.end(), "design " + e) !=
               s.analytics->events.end();
    }
};

}  // namespace

TEST_F(UnlockeableTest, PriceFollowsItsSeriesByItemNumber) {
    struct Case {
        UnlockableNames kind;
        int item;
        int price;
    };
    // Other tests lean on these prices too: bridge 0 at 30 and metal store 0 at 50. A change to a
    // series has to be followed there as well.
    const Case cases[] = {
        {UnlockableNames::Bridge_Unlocked, 0, 30},       {UnlockableNames::Bridge_Unlocked, 3, 60},
        {UnlockableNames::Bridge_Unlocked, 9, 200},      {UnlockableNames::Store_Metal_Unlocked, 0, 50},
        {UnlockableNames::Store_Paper_Unlocked, 2, 110}, {UnlockableNames::Coin_Machine_Unlocked, 7, 850},
        {UnlockableNames::Store_Metal_Unlocked, 8, 1200}};
    std::vector<Pad> list;
    // The list size makes the names Piece0 to Piece6, so no two pads share a save record.
    for (const Case& c : cases) list.emplace_back("Piece" + std::to_string(list.size()), c.kind, c.item);
    Build(list);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pads[i]->originalCost, cases[i].price) << i;
        EXPECT_EQ(pads[i]->cost, cases[i].price) << i;
        EXPECT_EQ(pads[i]->costText->text(), std::to_string(cases[i].price)) << i;
        EXPECT_FLOAT_EQ(pads[i]->percentImage->fillAmount, 0.0f) << i;
    }
}

TEST_F(UnlockeableTest, PaysAFewCoinsPerFrameByPriceAfterHalfASecond) {
    Build({{"Bridge", UnlockableNames::Bridge_Unlocked, 9},
           {"Machine", UnlockableNames::Coin_Machine_Unlocked, 7},
           {"Store", UnlockableNames::Store_Metal_Unlocked, 8}});
    // The prices are 200, 850 and 1200. These and the samples at the end fit 2 plus one coin per
    // full 500 of price: 850 gives 3, 1200 gives 4, 1900 gives 5.
    const int perFrame[] = {2, 3, 4};
    for (size_t i = 0; i < 3; ++i) {
        // Refilled for each pad, so the purse cannot run dry while the rate is measured and 5000
        // minus the coins left is exactly what this pad took.
        gc->coins = 5000;
        StepOn(i);
        s.RunSeconds(0.4f);
        EXPECT_EQ(gc->coins, 5000) << "nothing is paid in the first half second";
        // 0.4 s and then 0.6 s lie on either side of the half second, so paying is under way when
        // the single frame is measured.
        s.RunSeconds(0.2f);
        int before = gc->coins;
        s.Frame();
        EXPECT_EQ(before - gc->coins, perFrame[i]) << i;
        EXPECT_EQ(pads[i]->originalCost - pads[i]->cost, 5000 - gc->coins) << "every coin taken is a coin paid";

        // Entered again without having left: still one payment, not two.
        pads[i]->OnTriggerEnter(*player->GetComponent<engine::SphereCollider>());
        // A second payment would first sit out its own half second, so the wait has to be longer
        // than that before the rate is read again. Two payments at once would show as double, for
        // example 6 in place of 3.
        s.RunSeconds(0.6f);
        before = gc->coins;
        s.Frame();
        EXPECT_EQ(before - gc->coins, perFrame[i]) << i;
        StepOff();
    }
    EXPECT_EQ(Unlockeable::CoinsPerStep(499), 2);
    EXPECT_EQ(Unlockeable::CoinsPerStep(1499), 4);
    EXPECT_EQ(Unlockeable::CoinsPerStep(1900), 5);
}

TEST_F(UnlockeableTest, TheLastCoinOfTheFirstBridgeBuildsItAndOpensTheChain) {
    Build({{"Bridge0", UnlockableNames::Bridge_Unlocked, 0, false, "B0"},
           {"MetalStore", UnlockableNames::Store_Metal_Unlocked, 0, true}});
    // Links the two so that building the bridge reveals the store; without the link the store
    // would stay hidden.
    content::Link(*pads[0], *pads[1]);
    EXPECT_FALSE(pads[1]->whenLocked->activeSelf()) << "a hidden piece shows nothing";
    // Exactly the price of bridge 0, so the purse and the cost reach zero on the same coin. At 2
    // coins per frame that takes 15 frames after the half second.
    gc->coins = 30;
    StepOn(0);
    s.RunSeconds(1.0f);

    EXPECT_EQ(gc->coins, 0);
    EXPECT_TRUE(pads[0]->isUnlocked);
    EXPECT_EQ(pads[0]->cost, 0);
    EXPECT_FLOAT_EQ(pads[0]->percentImage->fillAmount, 1.0f);
    EXPECT_EQ(gc->staticUnlockIDCount, 1);
    // The collider goes off with the build, so standing on a finished piece starts no new payment.
    EXPECT_FALSE(pads[0]->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(events->seen, (std::vector<GameEvents>{GameEvents::TutoFirstBridgeUnlocked}));
    EXPECT_TRUE(Sent("Unlockables:Bridge:B0"));
    EXPECT_TRUE(Sent("Navigation:Bridge:B0"));
    EXPECT_FALSE(pads[1]->isHidden);
    EXPECT_TRUE(pads[1]->whenLocked->activeSelf());
    // Revealing a piece switches its collider on as well as its look; without it the player could
    // see the pad but not pay.
    EXPECT_TRUE(pads[1]->GetComponent<engine::BoxCollider>()->enabled());
    // The record is already on disk here, with no step off the pad and no quit in between.
    EXPECT_NE(SaveFile().find("{\"idStr\":\"Bridge0\",\"cost\":0,\"isUnlocked\":true"), std::string::npos);

    s.RunSeconds(1.5f);
    EXPECT_TRUE(pads[0]->whenUnlocked->activeSelf());
    EXPECT_FALSE(pads[0]->whenLocked->activeSelf()) << "the locked look goes once the build has popped in";
}

TEST_F(UnlockeableTest, BridgeAndStoreEventsByTutorialAndItemNumber) {
    struct Case {
        UnlockableNames kind;
        int item;
        int tutorial;
        std::vector<GameEvents> raised;
    };
    // The tutorial events need the first piece of the series and a running tutorial: bridge 1
    // raises nothing, nor does any piece with status -1, and of the stores tried only the metal
    // one counts.
    const Case cases[] = {
        {UnlockableNames::Bridge_Unlocked, 1, 0, {}},
        {UnlockableNames::Bridge_Unlocked, 0, -1, {}},
        {UnlockableNames::Store_Metal_Unlocked, 0, 3, {GameEvents::TutoMetalStoreUnlocked}},
        {UnlockableNames::Store_Metal_Unlocked, 0, -1, {}},
        {UnlockableNames::Store_Paper_Unlocked, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.kind)) + " " + std::to_string(c.item) + " " + std::to_string(c.tutorial));
        // There is no town yet on the first pass, so there is nothing to tear down.
        if (gc) Quit();
        events->seen.clear();
        s.analytics->events.clear();
        Build({{"Piece", c.kind, c.item, false, "B7"}}, c.tutorial);
        // Called directly, with no player or coins, so whatever is logged comes from the unlock
        // itself.
        pads[0]->Unlock();
        EXPECT_EQ(events->seen, c.raised);
        if (c.kind == UnlockableNames::Bridge_Unlocked) {
            EXPECT_EQ(s.analytics->events,
                      (std::vector<std::string>{"design Unlockables:Bridge:B7", "design Navigation:Bridge:B7"}));
        } else {
            // The id B7 is given here too, but a store is reported by its name and has no
            // Navigation event.
            EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"design Unlockables:Piece"}));
        }
        // Every case names its pad Piece, so a record left on disk could make the next one start
        // already unlocked.
        game::FileManager::DeleteFile(SaveData::kSaveFileName);
    }
}

TEST_F(UnlockeableTest, APurseThatRunsOutStopsPayingAndThePartSurvivesARestart) {
    const std::vector<Pad> town{{"MetalStore", UnlockableNames::Store_Metal_Unlocked, 0}};
    Build(town, -1);
    // 20 of the 50 coins: 30 remain to pay and the ring fills to 20 / 50 = 0.4.
    gc->coins = 20;
    StepOn(0);
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc->coins, 0);
    EXPECT_EQ(pads[0]->cost, 30);
    EXPECT_FALSE(pads[0]->isUnlocked);
    EXPECT_EQ(pads[0]->costText->text(), "30");
    EXPECT_FLOAT_EQ(pads[0]->percentImage->fillAmount, 0.4f);

    // The player is still on the pad. A payment that ended on an empty purse needs a new entry, so
    // fresh coins alone change nothing.
    gc->coins = 100;
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc->coins, 100) << "paying does not restart by itself";
    StepOff();

    // The same list again, because the saved part is matched to its pad by name.
    Restart(town);
    EXPECT_EQ(pads[0]->cost, 30);
    EXPECT_EQ(pads[0]->costText->text(), "30");
    EXPECT_FLOAT_EQ(pads[0]->percentImage->fillAmount, 0.4f);
    EXPECT_EQ(gc->coins, 100);
    StepOn(0);
    s.RunSeconds(1.0f);
    EXPECT_TRUE(pads[0]->isUnlocked);
    // Only the remaining 30 is charged: 100 - 30 = 70.
    EXPECT_EQ(gc->coins, 70);
}

TEST_F(UnlockeableTest, LeavingInTheFirstHalfSecondPaysNothingButSaves) {
    Build({{"MetalStore", UnlockableNames::Store_Metal_Unlocked, 0}}, -1);
    gc->coins = 100;
    StepOn(0);
    s.RunSeconds(0.3f);
    StepOff();
    // Long enough for a payment that was not cancelled on leaving to get past its half second and
    // show up in the purse.
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc->coins, 100);
    // Leaving writes the record even when nothing was paid, so the cost is still the full 50.
    EXPECT_NE(SaveFile().find("{\"idStr\":\"MetalStore\",\"cost\":50,\"isUnlocked\":false,\"isHidden\":false}"),
              std::string::npos);
}

TEST_F(UnlockeableTest, AHiddenPieceIgnoresThePlayer) {
    Build({{"MetalStore", UnlockableNames::Store_Metal_Unlocked, 0, true}});
    gc->coins = 100;
    StepOn(0);
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc->coins, 100);
    EXPECT_FALSE(pads[0]->whenLocked->activeSelf());
    EXPECT_FALSE(pads[0]->whenUnlocked->activeSelf());
    // With the collider off, the pad has nothing for the player to enter.
    EXPECT_FALSE(pads[0]->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(UnlockeableTest, ADamagedSaveIsReadSafely) {
    SaveData save;
    save.tutorialStatus = -1;
    save.coins = 10;
    // The fields are name, cost left, unlocked and hidden, in the order of the save text.
    save.unlockeablesData = {{"Ghost", 3, true, false},     // matches nothing: ignored
                             {"Dear", 9999, false, false},  // above the price: cut to it
                             {"Paid", -5, false, false}};   // nothing left, yet locked
    // Has to be on disk before Build, because the controller and pads take their state from it as
    // the town starts.
    game::FileManager::WriteToFile(SaveData::kSaveFileName, save.ToJson());
    Build({{"Dear", UnlockableNames::Store_Metal_Unlocked, 0},
           {"Paid", UnlockableNames::Store_Paper_Unlocked, 0},
           {"Fresh", UnlockableNames::Store_Organic_Unlocked, 0, true}},
          -1);
    // 9999 is cut to the price of 50 and -5 is raised to 0, so the cost left always falls between
    // nothing and the full price.
    EXPECT_EQ(pads[0]->cost, 50);
    EXPECT_EQ(pads[0]->costText->text(), "50");
    EXPECT_EQ(pads[1]->cost, 0);
    EXPECT_TRUE(pads[2]->isHidden) << "no record: the scene's flags stay";
    EXPECT_EQ(pads[2]->cost, 50);

    StepOn(1);
    // A piece with nothing left to pay is still finished by standing on it, and the purse keeps
    // its 10 coins.
    s.RunSeconds(1.0f);
    EXPECT_TRUE(pads[1]->isUnlocked) << "a piece with nothing left to pay can still be finished";
    EXPECT_EQ(gc->coins, 10);
}

TEST_F(UnlockeableTest, UnlockingTwiceCountsOneBuy) {
    Build({{"MetalStore", UnlockableNames::Store_Metal_Unlocked, 0}}, -1);
    gc->DebugUnlockAll();
    // The second pass meets a piece that is already unlocked and must neither count it nor report
    // it again.
    gc->DebugUnlockAll();
    EXPECT_TRUE(pads[0]->isUnlocked);
    EXPECT_EQ(gc->staticUnlockIDCount, 1);
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"design Unlockables:MetalStore"}));
}
