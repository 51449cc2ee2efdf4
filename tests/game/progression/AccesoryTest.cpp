// Accessories from the pick-up to the costume: the offer's words and gift,
// its timing, every answer (taken with the video, declined, video closed or
// failed), what comes back and when, the gift ladder, and the lent skateboard
// that runs out, is offered again once and then is gone.
#include <gtest/gtest.h>

#include "content/AccesoryTemplates.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/progression/AccesoryCatalogue.h"
#include "game/progression/UIAccesoryPopup.h"
#include "game/progression/UnlockableAccesories.h"
#include "tests/game/economy/EconomyScene.h"
#include "tests/support/FakeAds.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

// Plays the accessory offers through a whole economy scene with a fake ad service in place of real
// videos. A test walks the player into a pick-up or raises the taken event directly, finds the
// popup that opened, answers it, and sends the video's end through the hub by hand. Results are
// read from the controller's costume fields, coins and next gift, and from the analytics events.
// Time matters throughout: popups fade in, coins are paid over a while, and pick-ups and lent
// vehicles run on timers, so the waits are chosen to fall on either side of those moments.
struct AccesoryTest : ::testing::Test {
    // Declared before the scene, so it is built first and destroyed last, and the scene never
    // outlives its ads.
    testing_support::FakeAds ads;
    EconomyScene e;

    AccesoryTest() {
        ads.ready = true;
        e.gc->UIAccesory = content::AccesoryPopup();
        e.gc->UIAccesoryRetake = content::AccesoryRetakePopup();
    }
    UnlockableAccesories& Pickup(Accesories a, bool respawns, glm::vec3 at = {}) {
        auto& p = *e.s.Spawn(content::AccesoryPickup({.accesory = a, .isSpawnable = respawns}), at)
                       .GetComponent<UnlockableAccesories>();
        e.s.Frame();
        return p;
    }
    template <typename T>
    T* Open() {
        // A closed popup can still be listed until its destruction is carried out, so objects
        // already on their way out are skipped. Null means that no offer is open.
        for (auto* p : e.s.world.FindObjectsOfType<T>())
            if (!p->gameObject().IsDestroying()) return p;
        return nullptr;
    }
    static bool Alive(const engine::Ref<engine::GameObject>& o) { return o && !o->IsDestroying(); }
};

}  // namespace

TEST(AccesoryCatalogue, TwentyFiveOffersInValueOrderAndEachPieceIsTheOneTheControllerWears) {
    const auto& entries = AccesoryCatalogue::Entries();
    // An entry's position must equal the numeric value of its accessory, so reordering either the
    // table or the enum alone breaks this.
    for (int i = 0; i < AccesoryCatalogue::kOffered; ++i) {
        EXPECT_EQ(static_cast<int>(entries[static_cast<size_t>(i)].accesory), i);
        EXPECT_FALSE(entries[static_cast<size_t>(i)].name.empty());
        EXPECT_FALSE(entries[static_cast<size_t>(i)].description.empty());
    }
    EXPECT_EQ(AccesoryCatalogue::Find(Accesories::SkateRetake), nullptr);
    EXPECT_EQ(AccesoryCatalogue::Find(Accesories::HatWeWantYou)->name, "Uncle Sam");
    EXPECT_EQ(AccesoryCatalogue::Find(Accesories::VestYellow)->description, "Please stop walking naked <sprite=9>");

    // The piece a pick-up shows is the piece taking it puts on.
    for (int v = 0; v <= static_cast<int>(Accesories::ScooterRetake); ++v) {
        // The range goes on past the offered entries up to ScooterRetake, so pieces without an
        // offer of their own are checked too.
        const auto a = static_cast<Accesories>(v);
        SCOPED_TRACE(ToString(a));
        // A new scene for each accessory keeps the costume and timers of the last one out of the
        // result.
        EconomyScene scene;
        GameController& gc = *scene.gc;
        gc.playerHat = gc.playerGlass = gc.playerCloth = gc.playerVehicle = 0;
        gc.playerBag = 7;  // so that the pink bag's 0 shows
        scene.s.hub->OnAccesoryIsTaken(a, true);
        const CostumePiece piece = AccesoryCatalogue::PieceOf(a);
        const int worn = piece.slot == CostumeSlot::Hat     ? gc.playerHat
                         : piece.slot == CostumeSlot::Bag   ? gc.playerBag
                         : piece.slot == CostumeSlot::Glass ? gc.playerGlass
                         : piece.slot == CostumeSlot::Cloth ? gc.playerCloth
                                                            : gc.playerVehicle;
        EXPECT_EQ(worn, piece.value);
    }
}

TEST_F(AccesoryTest, TheOfferShowsItsWordsInTurnAndTheVideoPutsItOn) {
    auto& pickup = Pickup(Accesories::HatCowboy, false);
    // The pick-up is destroyed later in this test, which leaves the plain reference dangling; the
    // Ref can still be asked whether the object lives.
    const engine::Ref<engine::GameObject> pickupObj = &pickup.gameObject();
    e.MovePlayerInto(pickup.gameObject());
    auto* p = Open<UIAccesoryPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(pickup.collider->enabled());
    EXPECT_EQ(p->textName->text(), "Cowboy Hat");
    EXPECT_EQ(p->textDesc->text(), "Yeeeehaaawww!");
    EXPECT_EQ(p->textGiftCoins->text(), "<color=#3AE374>+50</color> GIFT COINS");
    EXPECT_EQ(p->container->alpha, 0.0f);
    e.s.RunSeconds(1.05f);
    EXPECT_EQ(p->container->alpha, 1.0f);
    EXPECT_EQ(e.s.analytics->events.back(), "design Rewarded:HatCowboy:Suggested");
    EXPECT_EQ(p->btLoseIt->alpha, 0.0f);
    EXPECT_FALSE(p->btLoseIt->blocksRaycasts) << "an unseen lose-it button takes no tap";
    // Brings the wait to about four seconds since the offer opened; the lose-it button comes in
    // well after the offer itself.
    e.s.RunSeconds(3.0f);
    EXPECT_EQ(p->btLoseIt->alpha, 1.0f);

    p->ClickCollect();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"HatCowboy"}));
    // Read before the video ends, since a click on collect only asks for the video and the reward
    // follows the event below.
    const int coins = e.gc->coins;
    e.s.hub->OnRewardedEnded(true);
    e.s.Frame();
    EXPECT_EQ(Open<UIAccesoryPopup>(), nullptr);
    EXPECT_EQ(e.s.analytics->events.back(), "design Rewarded:HatCowboy:Taken");
    EXPECT_EQ(e.gc->playerHat, 5);
    EXPECT_FALSE(Alive(pickupObj)) << "a pick-up that does not come back is gone";
    // The gift is not read at once but after two seconds, when its coins have been paid out. The
    // next gift is then 50 + 20 = 70.
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(e.gc->coins, coins + 50);
    EXPECT_EQ(e.gc->incrementalGiftCoins, 70);
}

TEST_F(AccesoryTest, EveryWayOfSayingNoKeepsTheCostumeAndTheGift) {
    struct Case {
        const char* what;
        int answer;  // 0 lose-it, 1 video closed early, 2 video failed to open
    };
    for (const Case c : {Case{"lose it", 0}, Case{"closed early", 1}, Case{"failed to open", 2}}) {
        SCOPED_TRACE(c.what);
        // The fake ads are shared by all three passes, so the count starts over for each.
        ads.interstitials = 0;
        auto& pickup = Pickup(Accesories::Glass3D, true, {10, 0, 10});
        e.MovePlayerInto(pickup.gameObject());
        e.s.RunSeconds(4.2f);
        auto* p = Open<UIAccesoryPopup>();
        ASSERT_NE(p, nullptr);
        const int coins = e.gc->coins;
        // An interstitial is available only around the answer, so the one counted below can only
        // come from the decline.
        ads.interstitialReady = true;
        if (c.answer == 0) {
            p->ClickLoseIt();
        } else {
            p->ClickCollect();
            // Both video cases reach the game as the same event, an end without a reward.
            e.s.hub->OnRewardedEnded(false);
        }
        e.s.hub->OnRewardedEnded(true);  // a late video end after the answer gives nothing
        EXPECT_EQ(ads.interstitials, 1) << "a decline is a moment for an interstitial";
        ads.interstitialReady = false;
        e.s.RunSeconds(2.0f);
        EXPECT_EQ(Open<UIAccesoryPopup>(), nullptr);
        EXPECT_EQ(e.gc->playerGlass, 0);
        EXPECT_EQ(e.gc->coins, coins);
        EXPECT_EQ(e.gc->incrementalGiftCoins, 50);

        // A pick-up that comes back is hidden for two minutes, then offers again.
        ASSERT_TRUE(Alive(&pickup.gameObject()));
        EXPECT_FALSE(pickup.itemToPick->activeSelf());
        // Leaving first makes the next move a fresh entry, which must open nothing while the item
        // is hidden.
        e.LeaveZone();
        e.MovePlayerInto(pickup.gameObject());
        EXPECT_EQ(Open<UIAccesoryPopup>(), nullptr);
        e.LeaveZone();
        // About 2 s have passed since the answer. Another 117 s makes 119, just under the 120 of
        // the respawn; the 1.5 s after that goes past it.
        e.s.RunSeconds(UnlockableAccesories::kRespawnSeconds - 3.0f);
        EXPECT_FALSE(pickup.isEnabled);
        e.s.RunSeconds(1.5f);
        EXPECT_TRUE(pickup.isEnabled);
        EXPECT_TRUE(pickup.itemToPick->activeSelf());
        EXPECT_EQ(pickup.itemToPick->transform().localPosition(), pickup.iniPos);
        e.MovePlayerInto(pickup.gameObject());
        auto* again = Open<UIAccesoryPopup>();
        ASSERT_NE(again, nullptr) << "back, it offers itself again";
        again->ClickLoseIt();
        e.LeaveZone();
        // Removed so that the next pass has a single pick-up at this spot.
        e.s.world.Destroy(&pickup.gameObject());
        e.s.Frame();
    }
}

TEST_F(AccesoryTest, TheGiftClimbsByTwentyUpToOneHundredFifty) {
    std::vector<int> paid;
    for (int i = 0; i < 8; ++i) {
        const int before = e.gc->coins;
        e.s.hub->OnAccesoryIsTaken(Accesories::OrangeHat, true);
        // Each gift must be paid out in full before the next reading, or its coins would be
        // counted in the following step. The sixth gift is 50 + 5 * 20 = 150; the seventh would be
        // 170 and stays at 150.
        e.s.RunSeconds(1.7f);
        paid.push_back(e.gc->coins - before);
    }
    EXPECT_EQ(paid, (std::vector<int>{50, 70, 90, 110, 130, 150, 150, 150}));
}

TEST_F(AccesoryTest, TheSkateRunsOutIsOfferedAgainOnceAndThenIsGone) {
    e.s.hub->OnAccesoryIsTaken(Accesories::Skate, true);
    EXPECT_EQ(e.gc->playerVehicle, 1);
    // The skate is lent for about 40 s: it is still worn at 39.5 s and has gone by 40.5 s, inside
    // the ad break below.
    e.s.RunSeconds(39.5f);
    EXPECT_EQ(e.gc->playerVehicle, 1);
    EXPECT_EQ(Open<UIAccesoryRetake>(), nullptr);

    // It runs out in an ad break: the offer waits behind the ad and is answered after it.
    ads.interstitialReady = true;
    e.gc->ShowIS();
    ASSERT_EQ(ads.interstitials, 1);
    ads.interstitialReady = false;
    e.s.RunSeconds(1.0f);
    EXPECT_EQ(e.gc->playerVehicle, 0);
    auto* retake = Open<UIAccesoryRetake>();
    ASSERT_NE(retake, nullptr);
    EXPECT_EQ(retake->accesory, Accesories::SkateRetake);
    EXPECT_EQ(retake->uiPreview->sprite, engine::SpriteRegistry::Find("skate"));
    // Stands for the end of the ad break; only after it is the waiting offer expected to show and
    // be reported.
    e.s.hub->OnRVTimerPopupCompleted();
    e.s.RunSeconds(1.2f);
    EXPECT_EQ(e.s.analytics->events.back(), "design Rewarded:SkateRetake:Suggested");
    retake->ClickCollect();
    EXPECT_EQ(ads.shown.back(), "SkateRetake");
    e.s.hub->OnRewardedEnded(true);
    e.s.Frame();
    EXPECT_EQ(Open<UIAccesoryRetake>(), nullptr);
    EXPECT_EQ(e.gc->playerVehicle, 1);
    EXPECT_TRUE(e.gc->isTempVehicleRetake);

    // The retake lasts longer than the first loan: still worn after 119 s, gone by 121 s.
    e.s.RunSeconds(119.0f);
    EXPECT_EQ(e.gc->playerVehicle, 1);
    e.s.RunSeconds(2.0f);
    EXPECT_EQ(e.gc->playerVehicle, 0);
    EXPECT_EQ(Open<UIAccesoryRetake>(), nullptr) << "a retake is not offered again";
}
