// Stores as the player sees them: walking in sells the whole stock of the
// store's material and its toys, shows them on the counter and pays the total
// 3.6 s after the entry; the upgrade stand opens its panel only after the tutorial.
#include <gtest/gtest.h>

#include "content/EconomyTemplates.h"
#include "game/economy/StorePlayer.h"
#include "game/economy/StorePlayerDesc.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;
using testing_support::LogCapture;

namespace {

// Spawns real store, stand and info-zone templates in a small economy scene, fills the counters of
// the game controller, moves the player into a zone and then advances time in measured steps. The
// stock has to be set before the move, because the sale is worked out on entry. Results are read
// from three places: the store's own lists and pending sum, the controller's counters, and the
// hub's record of panels shown, panels hidden and cash changes.
const glm::vec3 kCounterFront{0.0f, 0.0f, -0.6f};

struct StoreTest : ::testing::Test {
    EconomyScene e;

    // Runs one frame before handing the store back, so a test never walks into a store that has
    // not yet had a frame. The template must carry a StorePlayer, since the pointer is
    // dereferenced without a check.
    StorePlayer& Spawn(GameUI ui, glm::vec3 at = {}) {
        auto& store = *e.s.Spawn(content::Store({.playerUI = ui, .slots = 6}), at).GetComponent<StorePlayer>();
        e.s.Frame();
        return store;
    }
    // Counts live references rather than list sizes, so an item that is destroyed but still listed
    // counts as gone.
    int ItemsOnCounter(const StorePlayer& store) {
        int n = 0;
        for (auto& o : store.listObjects) n += o ? 1 : 0;
        for (auto& o : store.listToyObjects) n += o ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(StoreTest, EachStoreSellsItsMaterialAndToysAndPaysAfterTheShow) {
    struct Case {
        GameUI store;
        int metal, plastico, organico, papel, robots, cats, cacti, dragons;
        // Stock times unit price plus toys times toy price. The first row gives 10 * 2 + 1 * 50 =
        // 70 and the second 3 * 4 + 2 * 250 = 512.
        int paid;
    };
    // The plastic row holds some of everything, so taking the wrong counter would show. The
    // organic row sells without toys, and the paper row sells a toy without any paper.
    const Case cases[] = {
        {GameUI::StoreMetal, 10, 7, 0, 0, 1, 1, 0, 0, 10 * 2 + 50},
        {GameUI::StorePlastic, 3, 3, 3, 3, 2, 2, 2, 2, 3 * 4 + 2 * 250},
        {GameUI::StoreOrganic, 0, 0, 5, 0, 0, 0, 0, 0, 5 * 3},
        {GameUI::StorePaper, 9, 0, 0, 0, 0, 0, 0, 1, 400},
    };
    // Stores of earlier rounds stay in the scene, so each new one stands 15 units further along x.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.store));
        StorePlayer& store = Spawn(c.store, {x, 0.0f, 20.0f});
        x += 15.0f;
        GameController& gc = *e.gc;
        // The controller is shared by all rounds, so coins restart at zero and the payment can be
        // compared directly with the expected sum.
        gc.coins = 0;
        gc.metal = c.metal, gc.plastico = c.plastico, gc.organico = c.organico, gc.papel = c.papel;
        gc.toyRobot = c.robots, gc.toyCat = c.cats, gc.toyCactus = c.cacti, gc.toyDragon = c.dragons;
        e.MovePlayerInto(store.gameObject(), kCounterFront);
        // The sum is fixed on entry, well before any coin is paid.
        EXPECT_EQ(store.coinsToSum, c.paid);

        // The stock leaves the backpack at once; other materials stay.
        const int sold = c.store == GameUI::StoreMetal     ? gc.metal + gc.toyRobot
                         : c.store == GameUI::StorePlastic ? gc.plastico + gc.toyCat
                         : c.store == GameUI::StoreOrganic ? gc.organico + gc.toyCactus
                                                           : gc.papel + gc.toyDragon;
        EXPECT_EQ(sold, 0);
        // Compares totals to show that nothing else was taken. In the metal row 19 items go in, 10
        // metal and 1 robot are sold, and 8 must remain.
        EXPECT_EQ(
            gc.metal + gc.plastico + gc.organico + gc.papel + gc.toyRobot + gc.toyCat + gc.toyCactus + gc.toyDragon,
            c.metal + c.plastico + c.organico + c.papel + c.robots + c.cats + c.cacti + c.dragons -
                (c.store == GameUI::StoreMetal     ? c.metal + c.robots
                 : c.store == GameUI::StorePlastic ? c.plastico + c.cats
                 : c.store == GameUI::StoreOrganic ? c.organico + c.cacti
                                                   : c.papel + c.dragons));
        e.LeaveZone();  // the sale runs to its end without the player
        // The two checks bracket the payment: no coins at 3.5 s, the full amount at 3.7 s.
        e.s.RunSeconds(3.5f);
        EXPECT_EQ(gc.coins, 0);
        e.s.RunSeconds(0.2f);
        EXPECT_EQ(gc.coins, c.paid);
    }
}

TEST_F(StoreTest, MoreItemsThanSlotsAreAllPaidButOnlySixShownAndClearedAtTwoAndAHalfSeconds) {
    StorePlayer& store = Spawn(GameUI::StoreMetal);
    // Stops the test here if slots are missing, because listPos[0] is read below.
    ASSERT_EQ(store.listPos.size(), 6u);
    // Both numbers exceed six, so the material list and the toy list each reach their own limit.
    e.gc->metal = 20;
    e.gc->toyRobot = 8;
    LogCapture log;
    e.MovePlayerInto(store.gameObject(), kCounterFront);
    EXPECT_EQ(store.listObjects.size(), 6u);
    EXPECT_EQ(store.listToyObjects.size(), 6u);

    // Items pop up above the counter, then drop onto their slots.
    e.s.RunSeconds(2.0f);
    const glm::vec3 slot0 = store.listPos[0]->transform().position();
    const glm::vec3 item0 = store.listObjects[0]->transform().position();
    EXPECT_NEAR(item0.x, slot0.x, 0.01f);
    EXPECT_NEAR(item0.y, slot0.y, 0.01f);
    EXPECT_LT(store.listObjects[5]->transform().position().y, 4.5f);

    // Brings the time since entry to about 2.55 s, just past the clearing of the counter.
    e.s.RunSeconds(0.55f);
    EXPECT_EQ(ItemsOnCounter(store), 0) << "late items go before they reach their slot";
    // The list itself must be emptied, not just left with dead references.
    EXPECT_TRUE(store.listObjects.empty());
    e.s.RunSeconds(1.1f);
    // Paying for the twelve items on show would give 6 * 2 + 6 * 50 = 312; the whole stock gives
    // 440.
    EXPECT_EQ(e.gc->coins, 20 * 2 + 8 * 50);
    EXPECT_TRUE(log.Has("[Instantiate Coins]"));
    EXPECT_TRUE(log.Has("[Instantiate Coins] coinsToSum 440"));
}

TEST_F(StoreTest, NothingToSellOpensThePanelAndReenteringKeepsThePaymentInProgress) {
    StorePlayer& store = Spawn(GameUI::StorePlastic);
    using P = std::pair<GameUI, int>;
    e.MovePlayerInto(store.gameObject(), kCounterFront);
    EXPECT_EQ(e.hub->shown, (std::vector<P>{{GameUI::StorePlastic, 0}}));
    // An entry without stock must not start a payment of zero.
    EXPECT_FALSE(store.IsRoutineRunning("InstantiateCoins"));
    e.LeaveZone();
    EXPECT_EQ(e.hub->hidden, (std::vector<P>{{GameUI::StorePlastic, 0}}));

    e.gc->plastico = 5;
    e.MovePlayerInto(store.gameObject(), kCounterFront);
    // Leaves and returns while the first payment is still waiting.
    e.s.RunSeconds(1.0f);
    e.LeaveZone();
    e.MovePlayerInto(store.gameObject(), kCounterFront);  // nothing left to sell now
    // The second entry overwrites the pending sum with 0, yet 20 coins arrive later, so the
    // running payment cannot depend on this field when it pays.
    EXPECT_EQ(store.coinsToSum, 0);
    e.s.RunSeconds(3.0f);
    EXPECT_EQ(e.gc->coins, 20);
    EXPECT_EQ(e.hub->cash, (std::vector<int>{20})) << "paid once";
}

TEST_F(StoreTest, TheUpgradeStandOpensOnlyAfterTheTutorialAndInfoZonesFollowThePlayer) {
    auto& stand = e.s.Spawn(content::UpgradeStand());
    auto& info = e.s.Spawn(content::InfoZone(GameUI::MachineCoinsDesc), {12.0f, 0.0f, 0.0f});
    e.s.Frame();
    using P = std::pair<GameUI, int>;
    e.gc->tutorialStatus = 3;
    e.MovePlayerInto(stand);
    EXPECT_TRUE(e.hub->shown.empty());
    e.LeaveZone();
    // Leaving asks for the panel to be hidden even though this visit never showed it.
    EXPECT_EQ(e.hub->hidden, (std::vector<P>{{GameUI::PlayerUI, 0}}));

    e.gc->tutorialStatus = -1;
    e.MovePlayerInto(stand);
    EXPECT_EQ(e.hub->shown, (std::vector<P>{{GameUI::PlayerUI, 0}}));

    // Drops the stand's entry so the list holds the info zone's panel alone. The hidden list is
    // not cleared, which is why its last element is read below.
    e.hub->shown.clear();
    e.MovePlayerInto(info);
    EXPECT_EQ(e.hub->shown, (std::vector<P>{{GameUI::MachineCoinsDesc, 0}}));
    e.LeaveZone();
    EXPECT_EQ(e.hub->hidden.back(), (P{GameUI::MachineCoinsDesc, 0}));
}
