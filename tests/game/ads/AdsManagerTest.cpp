// The ad manager and its cadence as a player meets them: when the first
// interstitial may come, how the cooldown grows, what a failed or rewarded
// video does to the ad break and the listeners, the banners, and the ad-break
// popup's consolation prize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ads/HouseAds.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerBg.h"
#include "game/ads/RVTimerPopup.h"
#include "game/core/GameController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StandInPlayer.h"
#include "tests/support/TownController.h"

using namespace game;
using engine::AdFormat;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// Hears the hub's ad events and notes the interstitial timer at that moment.
class Listener : public engine::Component {
public:
    std::vector<bool> rewardedEnded;
    // One entry is added per event, so comparing a whole list with its expected values checks both
    // the timer and how often the event came.
    std::vector<float> timerAtRewardedEnd, timerAtBreakEnd;
    int breakEnds = 0, hideBanner = 0, sdkReady = 0, popupReady = 0;
    void OnRewardedEnded(bool r) {
        rewardedEnded.push_back(r);
        // The timer is read inside the callback, so the manager must have refilled ISTimer before
        // it raises the event; a refill made afterwards would be noted here as the old value.
        timerAtRewardedEnd.push_back(AdsManager::Instance->ISTimer);
    }
    void OnRVTimerPopupCompleted() {
        ++breakEnds;
        // Should a break end with no manager in the scene, it is still counted, but there is no
        // timer to note.
        if (AdsManager::Instance) timerAtBreakEnd.push_back(AdsManager::Instance->ISTimer);
    }
    void OnHideBanner() { ++hideBanner; }
    void OnMaxSdkReady() { ++sdkReady; }
    void OnISPopupReady() { ++popupReady; }
};

// One app run in a single object: world, ad network, listener and, once made, manager and
// controller. It is a plain struct so that a TEST can build a new one for each case in a loop,
// while AdsTest inherits it for the other tests. The member s has to stay ahead of net, because
// net is bound to s.world during initialisation.
struct AdScene {
    SceneFixture s;
    engine::AdNetwork& net = engine::AdNetwork::Of(s.world);
    Listener* listener = nullptr;
    AdsManager* ads = nullptr;
    GameController* gc = nullptr;

    AdScene() {
        engine::AdNetworkConfig cfg;
        // Loads take no time, an interstitial lasts one second and a rewarded video two. The waits
        // of 1.5 and 2.5 seconds in the tests are chosen to outlast them by half a second.
        cfg.loadLatency = 0.0f;
        cfg.interstitialSeconds = 1.0f;
        cfg.rewardedSeconds = 2.0f;
        net.Configure(cfg);
        // The listener subscribes before any manager exists, so the ready event of the network's
        // start is heard too.
        listener = &s.world.CreateGameObject("listener").AddComponent<Listener>();
        s.hub->ActionRewardedEnded.Subscribe(listener, &Listener::OnRewardedEnded);
        s.hub->ActionRVTimerPopupCompleted.Subscribe(listener, &Listener::OnRVTimerPopupCompleted);
        s.hub->ActionHideBanner.Subscribe(listener, &Listener::OnHideBanner);
        s.hub->ActionMaxSdkReady.Subscribe(listener, &Listener::OnMaxSdkReady);
        s.hub->ActionISPopupReady.Subscribe(listener, &Listener::OnISPopupReady);
    }
    // The time scale is static and outlives the scene; a test that stopped while paused would
    // otherwise leave the next one at 0.
    ~AdScene() { engine::Time::timeScale = 1.0f; }

    AdsManager& MakeAds() {
        ads = &s.world.CreateGameObject("AdsManager").AddComponent<AdsManager>();
        return *ads;
    }
    // The manager with the network started and both ads loaded, timer run out.
    AdsManager& ReadyAds() {
        MakeAds();
        // Half a second is enough for the network to start and, as loads have no latency, for both
        // first ads to arrive.
        s.RunSeconds(0.5f);
        EXPECT_EQ(listener->sdkReady, 1);
        // Skips the first cooldown, so that readiness depends only on whether an ad is loaded.
        ads->ISTimer = 0.0f;
        return *ads;
    }
    // The controller with the two things of the scene the ad break moves.
    GameController& MakeController() {
        s.world.BeginBatch();
        s.world.CreateGameObject("Player").AddComponent<testing_support::StandInPlayer>();
        engine::GameObject& points = s.world.CreateGameObject("TutorialPoints");
        // The points are the children 0 to 3, one for each tutorial step, and start inactive.
        for (int i = 0; i < 4; ++i) s.world.CreateGameObject("Point", &points.transform()).SetActive(false);
        gc = &testing_support::SpawnTownController(s.world);
        gc->TutorialPoints = &points;
        auto& cam = s.world.CreateGameObject("vCamRV").AddComponent<engine::VirtualCamera>();
        // Zero is the resting value: Priority() gives 0 outside an ad break and
        // kAdBreakCameraPriority while one is running.
        cam.priority = 0;
        gc->vCamRV = &cam;
        gc->UIIngame = &s.world.CreateGameObject("HUD").AddComponent<engine::CanvasGroup>();
        gc->itemCoinTemplate = engine::Template{"Coin", [](engine::GameObject&) {}};
        s.world.EndBatch();
        return *gc;
    }
    int Priority() const { return gc->vCamRV->priority; }
    float HudAlpha() const { return gc->UIIngame->alpha; }
    // Counts whole events by equality, so a text that differs only in its placement is not
    // included.
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : s.analytics->events) n += e == event ? 1 : 0;
        return n;
    }
};

// The test framework constructs a new fixture for each TEST_F, so every one of them starts with
// its own world, network and timer.
struct AdsTest : ::testing::Test, AdScene {};

}  // namespace

TEST(AdsCadence, TheFirstRunWaits120SecondsOfUnpausedPlayAndLaterRuns90) {
    struct Case {
        bool earlierRun;
        float limit;
    };
    for (Case c : {Case{false, 120.0f}, Case{true, 90.0f}}) {
        SCOPED_TRACE(c.limit);
        AdScene t;  // an app run of its own
        // The mark of an earlier run must be in the store before the manager is made, since it
        // decides which of the two limits the run gets.
        if (c.earlierRun) engine::SettingsStore::SetInt("firstTimeAds", 1);
        t.MakeController();
        t.MakeAds();
        // A paused stretch on the way does not count.
        t.s.RunSeconds(10.0f);
        engine::Time::timeScale = 0.0f;
        // If paused time counted, the first case would have reached 179.5 seconds by the check
        // below, far past its limit of 120, and an ad would have been shown.
        t.s.RunSeconds(60.0f);
        engine::Time::timeScale = 1.0f;
        // Together with the first 10 seconds this makes 119.5 or 89.5 seconds of unpaused play,
        // half a second short of the limit.
        t.s.RunSeconds(c.limit - 10.0f - 0.5f);
        EXPECT_EQ(t.net.interstitialsShown, 0);
        // The run is marked in the store before it has shown a single interstitial, so quitting
        // early still makes the next run a later one.
        EXPECT_EQ(engine::SettingsStore::GetInt("firstTimeAds", 0), 1);
        // Half a second is left on the timer and the next request may come up to 5 seconds after
        // that, 5.5 in total, so 6 always contains one.
        t.s.RunSeconds(6.0f);  // the controller asks every 5 s
        EXPECT_EQ(t.net.interstitialsShown, 1);
    }
}

TEST_F(AdsTest, ThreeInterstitialsRefillTheTimerWith95Then100Then100) {
    ReadyAds();
    for (int i = 0; i < 3; ++i) {
        // Sets aside the cooldown left by the previous round; only the refill made at the close is
        // of interest.
        ads->ISTimer = 0.0f;
        ASSERT_TRUE(ads->IsInterstitialReady()) << i;
        ads->ShowInterstitial();
        s.RunSeconds(1.5f);
    }
    // The cooldown grows by 5 from its starting 90 with each interstitial and stops at 100: 95,
    // then 100, then 100 again.
    EXPECT_EQ(listener->timerAtBreakEnd, (std::vector<float>{95.0f, 100.0f, 100.0f}));
    EXPECT_EQ(net.interstitialsShown, 3);
    EXPECT_EQ(Count("ad show interstitial VORN IS_DEFAULT"), 3);
    EXPECT_EQ(Count("ad loaded interstitial VORN IS_DEFAULT"), 4);  // the first, then a reload after each close
}

TEST_F(AdsTest, AnInterstitialThatFailsToOpenEndsTheAdBreakAndAllowsTheNextAfterHalfTheCooldown) {
    MakeController();
    ReadyAds();
    // Only the showing is made to fail. The load still succeeds, so the controller finds an ad
    // ready and begins the break.
    net.ScriptShowFailures(AdFormat::Interstitial);
    gc->ShowIS();
    // The camera and the HUD change within the ShowIS call itself, before the network has said
    // whether the ad opens. A failure therefore has to undo both.
    EXPECT_EQ(Priority(), GameController::kAdBreakCameraPriority);
    EXPECT_EQ(HudAlpha(), 0.0f);
    // The failure is reported over the following frames, not from inside the call.
    s.Frame();
    s.Frame();
    EXPECT_EQ(Priority(), 0);
    EXPECT_EQ(HudAlpha(), 1.0f);
    // The cooldown had grown from 90 to 95 as for a shown ad, and a failure sets the timer to half
    // of that, 47.5.
    EXPECT_EQ(listener->timerAtBreakEnd, std::vector<float>{47.5f});
    EXPECT_EQ(Count("ad failed show interstitial VORN IS_DEFAULT"), 1);
    // 47 seconds stop just short of the 47.5, and the extra second below passes it.
    s.RunSeconds(47.0f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    s.RunSeconds(1.0f);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "reloaded at once";
    // Five more seconds cover one turn of the controller's own cadence, which shows the reloaded
    // ad. The failed attempt is not in the count of shown ads.
    s.RunSeconds(5.0f);
    EXPECT_EQ(net.interstitialsShown, 1);
}

TEST(AdsRewarded, ARewardedVideoTellsTheListenersHowItEndedAndHoldsOffInterstitials) {
    struct Case {
        bool failToOpen;
        const char* placement;
        // The flag the listeners are to receive: true for an earned reward, false when the video
        // could not open. They are told in both cases, so whoever waits for the result is
        // released.
        bool heard;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false,
         "rvUpgradeRun",
         true,
         {"design Rewarded:rvUpgradeRun:Opened", "ad show rewarded video VORN rvUpgradeRun",
          "ad reward received rewarded video VORN rvUpgradeRun"}},
        {true, "Worker", false, {"design Rewarded:Worker:Opened", "ad failed show rewarded video VORN Worker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        AdScene t;
        t.ReadyAds();
        // Drops the events of the startup, because the list is compared as a whole below. An
        // unexpected event from the reload would fail the case as well.
        t.s.analytics->events.clear();
        if (c.failToOpen) t.net.ScriptShowFailures(AdFormat::Rewarded);
        ASSERT_TRUE(t.ads->IsRewardedReady());
        t.ads->ShowRewarded(c.placement);
        t.s.RunSeconds(2.5f);
        EXPECT_EQ(t.listener->rewardedEnded, std::vector<bool>{c.heard});
        // A rewarded video refills the timer with the starting 90 and does not raise the cooldown
        // as an interstitial does.
        EXPECT_EQ(t.listener->timerAtRewardedEnd, std::vector<float>{90.0f});
        EXPECT_EQ(t.s.analytics->events, c.events);
        EXPECT_EQ(t.ads->currentRVPlacement, c.placement);
        EXPECT_FALSE(t.ads->isRewarded) << "the reload clears it";
        EXPECT_TRUE(t.ads->IsRewardedReady()) << "reloaded";
        // The full cooldown, counted from the end of the video.
        const float left = t.ads->ISTimer;
        // After a failure nearly all of the 2.5 seconds have run off the 90, leaving about 87.5;
        // after a full video only the last half second has, leaving about 89.5. Both lie above 87.
        EXPECT_GT(left, 87.0f);
        // Starting from the value just read, the two checks sit half a second either side of zero.
        t.s.RunSeconds(left - 0.5f);
        EXPECT_FALSE(t.ads->IsInterstitialReady());
        t.s.RunSeconds(1.0f);
        EXPECT_TRUE(t.ads->IsInterstitialReady());
    }
}

TEST_F(AdsTest, ShowRewardedWithNothingLoadedSendsNothingAndTheLoadIsRetriedAfter20Seconds) {
    LogCapture log;
    // The failure has to be scripted before ReadyAds, since the first load is made while the
    // network starts.
    net.ScriptLoadFailures(AdFormat::Rewarded);
    ReadyAds();
    s.analytics->events.clear();
    EXPECT_FALSE(ads->IsRewardedReady());
    ads->ShowRewarded("rvUpgradeVacuum");
    s.RunSeconds(3.0f);
    EXPECT_TRUE(s.analytics->events.empty());
    // Not even a false is sent, and the placement is not recorded. A caller must ask
    // IsRewardedReady first instead of waiting for an answer that will not come.
    EXPECT_TRUE(listener->rewardedEnded.empty());
    EXPECT_TRUE(ads->currentRVPlacement.empty());
    EXPECT_TRUE(log.Has("[VORN] OnRewardAdLoadFailedEvent event received with error: No fill (204)"));
    // With the 0.5 seconds of ReadyAds and the 3 above this makes 20 since the manager was made.
    // The load failed slightly after that moment, so the retry is still just ahead.
    s.RunSeconds(16.5f);
    EXPECT_FALSE(ads->IsRewardedReady());
    s.RunSeconds(1.0f);
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdsTest, BannerViewsNamesAndHiding) {
    using engine::BannerSize;
    // Names are matched with their case: "Large" is as unknown as "huge" or an empty name, and all
    // three fall back to type 0, the standard banner.
    const std::pair<const char*, int> names[] = {{"standard", 0}, {"large", 1}, {"IAB", 2},   {"smart", 3},
                                                 {"adaptive", 4}, {"", 0},      {"Large", 0}, {"huge", 0}};
    for (auto [name, type] : names) EXPECT_EQ(AdsManager::BannerTypeOf(name), type) << name;

    // Before the network has started, hiding only tells the hub.
    auto& bg = s.world.CreateGameObject("BannerBg");
    auto& image = bg.AddComponent<engine::Image>();
    bg.AddComponent<BannerBg>();
    LogCapture log;
    MakeAds();
    ads->HideBanner();
    // Showing this early creates no view, as the count of 0 below confirms.
    ads->ShowBanner();
    EXPECT_EQ(listener->hideBanner, 1);
    // BannerBg hears the hide event through the hub and switches off the image on its own object.
    EXPECT_FALSE(image.enabled());
    EXPECT_TRUE(log.Has("********* HIDE BANNER CONTAINER"));
    EXPECT_EQ(net.bannerViews().size(), 0u);

    s.RunSeconds(0.5f);
    struct View {
        // A reference to the manager's own pointer, so the same table serves again after
        // HideBanner without being rebuilt.
        const std::shared_ptr<engine::BannerView>& view;
        BannerSize size;
        int position;
        bool visible;
    };
    // The first two rows have the same size and position but are separate views, and only
    // bannerAdView is visible from the start.
    const View views[] = {
        {ads->bannerAdView, BannerSize::Standard, 34, true},
        {ads->standardBannerAdView, BannerSize::Standard, 34, false},
        {ads->largeBannerAdView, BannerSize::Large, 3, false},
        {ads->IABBannerAdView, BannerSize::IABMediumRectangle, 20, false},
        {ads->smartBannerAdView, BannerSize::Smart, 34, false},
        {ads->adaptiveBannerAdView, BannerSize::Adaptive, 10, false},
    };
    for (const View& v : views) {
        ASSERT_TRUE(v.view);
        EXPECT_EQ(v.view->size(), v.size);
        EXPECT_EQ(v.view->position(), v.position);
        EXPECT_EQ(v.view->visible(), v.visible) << v.view->ToJson();
    }
    EXPECT_TRUE(log.Has("BannerV2 ad loaded, " + ads->bannerAdView->ToJson()));

    s.analytics->events.clear();
    ads->ShowBanner();
    // An unknown name and an out-of-range type number must both be harmless. After the three calls
    // the standard view is up, the large one is still hidden and a single show event was sent.
    ads->ShowBannerAds("huge");
    ads->ShowBannerAdsV2(7);
    s.Frame();
    EXPECT_EQ(s.analytics->events, std::vector<std::string>{"ad show banner VORN DEFAULT"});
    EXPECT_TRUE(ads->standardBannerAdView->visible());
    EXPECT_FALSE(ads->largeBannerAdView->visible());
    ads->ShowBannerAds("IAB");
    s.Frame();
    EXPECT_TRUE(ads->IABBannerAdView->visible());

    ads->HideBanner();
    for (const View& v : views) EXPECT_FALSE(v.view->visible());
    EXPECT_EQ(net.bannerViews().size(), 6u) << "hidden, not destroyed";
}

TEST_F(AdsTest, ShowISDoesNothingDuringAnAdBreakOrWithAdsSwitchedOff) {
    MakeController();
    ReadyAds();
    LogCapture log;
    gc->isAdEnable = false;
    gc->ShowIS();
    s.Frame();
    EXPECT_EQ(Priority(), 0);
    // With ads switched off the call ends before it touches the camera or logs this line.
    EXPECT_EQ(log.Count("SHOW IS"), 0);

    gc->isAdEnable = true;
    gc->ShowIS();
    // The second call arrives while the break begun by the first is running.
    gc->ShowIS();
    EXPECT_EQ(log.Count("*** @@@ SHOW IS"), 3);
    // Count must be matching whole lines here, as the longer message also contains these words and
    // yet adds nothing to this number. One line stands for the one break begun.
    EXPECT_EQ(log.Count("SHOW IS"), 1);
    // Halfway through the one-second ad the camera is still held; a second later the ad has closed
    // and the view is given back.
    s.RunSeconds(0.5f);
    EXPECT_EQ(Priority(), GameController::kAdBreakCameraPriority);
    s.RunSeconds(1.0f);
    EXPECT_EQ(net.interstitialsShown, 1);
    EXPECT_EQ(Priority(), 0);
    EXPECT_EQ(HudAlpha(), 1.0f);

    // The switch belongs to the controller's cadence, not to the manager.
    gc->isAdEnable = false;
    // The ad just closed refilled the timer, so it is run out by hand again.
    ads->ISTimer = 0.0f;
    ads->ShowInterstitial();
    s.RunSeconds(1.5f);
    EXPECT_EQ(net.interstitialsShown, 2);
}

TEST_F(AdsTest, ASecondManagerDestroysItself) {
    MakeAds();
    auto& second = s.world.CreateGameObject("second");
    // The reference shows when the object is gone, which a plain pointer could not.
    engine::Ref<engine::GameObject> ref(&second);
    second.AddComponent<AdsManager>();
    s.RunSeconds(0.5f);
    EXPECT_FALSE(ref.IsValid());
    // Removing the second manager must leave both Instance pointers on the first, and the
    // network's start is not announced again.
    EXPECT_EQ(AdsManager::Instance, ads);
    EXPECT_EQ(IAdsManager::Instance, ads);
    EXPECT_EQ(listener->sdkReady, 1);
}

TEST(AdsPopup, TheAdBreakPopupPaysThePrizeForLevelISAndStopsRaisingItAtNine) {
    // Level 8 shows the last raise, to 9; level 9 shows that the prize is still paid while the
    // level stays.
    for (int level : {8, 9}) {
        SCOPED_TRACE(level);
        AdScene t;
        t.MakeController();
        t.MakeAds();  // its timer has not run out: no interstitial
        t.s.Frame();
        t.gc->levelIS = level;
        const int before = t.gc->GetCoins();
        // The prize is looked up for the level before the payout, because levelIS may already be
        // one higher when the coins are checked.
        const int prize = GameData().GetISPrizeCoins(level);
        engine::Template popup{"UITimingRV", [](engine::GameObject& root) {
                                   auto& group = root.AddComponent<engine::CanvasGroup>();
                                   root.AddComponent<RVTimerPopup>()._canvasGroup = &group;
                               }};
        LogCapture log;
        engine::Ref<engine::GameObject> obj = &t.s.Spawn(popup);
        EXPECT_EQ(obj->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
        // The timeline of the popup: by 0.45 seconds the break has been ended for want of an ad,
        // the coin appears by 0.55, and the purse is still unchanged at 1.95 but paid by 2.05.
        t.s.RunSeconds(0.45f);
        EXPECT_EQ(t.listener->popupReady, 1);
        EXPECT_EQ(t.listener->breakEnds, 1);
        EXPECT_TRUE(log.Has("[IS] not available on BRING GARBAGE"));
        EXPECT_EQ(t.s.world.Find("Coin"), nullptr);
        t.s.RunSeconds(0.1f);
        EXPECT_NE(t.s.world.Find("Coin"), nullptr);
        t.s.RunSeconds(1.4f);
        EXPECT_EQ(t.gc->GetCoins(), before);
        t.s.RunSeconds(0.1f);
        EXPECT_EQ(t.gc->GetCoins(), before + prize);
        EXPECT_EQ(t.gc->levelIS, 9);
        // The new level is looked for in the file too, so the payout must have saved the game.
        std::string save;
        engine::DataFolder::ReadText("QXDataV3.dat", save);
        EXPECT_NE(save.find("\"levelIS\":9"), std::string::npos) << save;
        t.s.Frame();
        EXPECT_FALSE(obj.IsValid());
    }
}

TEST_F(AdsTest, TheAdBreakPopupShowsAReadyInterstitialAndPaysNothing) {
    MakeController();
    ReadyAds();
    gc->levelIS = 3;
    const int before = gc->GetCoins();
    // This template leaves _canvasGroup unset, so the popup has to manage without a group to fade.
    engine::Template popup{"UITimingRV", [](engine::GameObject& root) { root.AddComponent<RVTimerPopup>(); }};
    engine::Ref<engine::GameObject> obj = &s.Spawn(popup);
    s.RunSeconds(3.0f);
    EXPECT_EQ(net.interstitialsShown, 1);
    EXPECT_EQ(gc->GetCoins(), before);
    EXPECT_EQ(gc->levelIS, 3);
    // Unlike the popup that pays a prize, which is destroyed afterwards, this one remains in the
    // world.
    EXPECT_TRUE(obj.IsValid()) << "it stays, unseen";
}

TEST_F(AdsTest, TheHouseInterstitialCoversTheTownUntilThePlayerClosesIt) {
    // The presenter is set before the manager starts, so the first banner already goes through it.
    // The ads become objects in the world that can be searched for below.
    net.SetPresenter(std::make_shared<content::HouseAds>());
    MakeController();
    ReadyAds();
    s.RunSeconds(0.5f);
    // The banner is drawn at the bottom centre (flags 34) once the network has started.
    auto* bannerCanvas = [&]() -> engine::Canvas* {
        for (auto* c : s.world.FindObjectsOfType<engine::Canvas>())
            if (c->gameObject().name == "House Banner") return c;
        return nullptr;
    }();
    ASSERT_NE(bannerCanvas, nullptr);
    EXPECT_EQ(bannerCanvas->sortingOrder, content::HouseAds::kBannerSortingOrder);
    auto* banner = bannerCanvas->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(banner->anchorMin(), glm::vec2(0.5f, 0.0f));

    gc->ShowIS();
    s.Frame();
    auto* overlay = s.world.FindObjectOfType<content::HouseAdOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder, content::HouseAds::kFullScreenSortingOrder);
    EXPECT_FALSE(overlay->closeButton->activeSelf());
    // The countdown bar fills while the close button waits, and once the ad
    // can be closed it stays full and says how.
    ASSERT_TRUE(overlay->bar && overlay->countdown);
    const float early = overlay->bar->fillAmount;
    s.RunSeconds(0.5f);
    EXPECT_GT(overlay->bar->fillAmount, early);
    EXPECT_LT(overlay->bar->fillAmount, 1.0f);
    // Three seconds in all, well past the configured one-second length, which does not close an ad
    // drawn by this presenter.
    s.RunSeconds(2.5f);  // nobody taps: a screen with a player waits for the tap
    EXPECT_EQ(Priority(), GameController::kAdBreakCameraPriority);
    ASSERT_TRUE(overlay->closeButton->activeSelf());
    EXPECT_EQ(overlay->bar->fillAmount, 1.0f);
    EXPECT_EQ(overlay->countdown->text(), "Tap X to close");
    // Stands in for the tap. The overlay's removal and the end of the break are then given two
    // frames.
    overlay->button->onClick.Invoke();
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.world.FindObjectOfType<content::HouseAdOverlay>(), nullptr);
    EXPECT_EQ(Priority(), 0);
    // An ad closed by hand refills the timer just as one that ran out by itself.
    EXPECT_EQ(listener->timerAtBreakEnd, std::vector<float>{95.0f});
}

// On a phone the game does not run under a full-screen ad. A rewarded video
// for an upgrade that is still playing when the interstitial countdown falls
// due must neither close the open panel (whose button waits for the reward)
// nor try an interstitial that fails because another ad is on screen.
TEST_F(AdsTest, TheGameStandsStillUnderARewardedVideoSoADueInterstitialWaitsForIt) {
    MakeController();
    ReadyAds();
    engine::GameObject& panel = s.world.CreateGameObject("UpgradesPanel");
    // An ad break would close whatever currentOpenUI refers to, so this panel shows whether one
    // began.
    gc->currentOpenUI = &panel;
    s.RunSeconds(4.0f);   // the controller's next ShowIS comes at 5 s of game time
    // ReadyAds and the wait make 4.5 seconds, so the countdown ends near 4.7 and the request comes
    // at 5. Both would fall inside the two-second video if game time ran on beneath it.
    ads->ISTimer = 0.2f;  // and the countdown falls due just before
    const double before = engine::Time::time;
    ads->ShowRewarded("rvUpgradeVacuum");
    s.RunSeconds(3.0f);  // the two-second video, and a little after
    EXPECT_EQ(listener->rewardedEnded, std::vector<bool>{true});
    EXPECT_TRUE(gc->currentOpenUI) << "the panel that asked for the video is still there";
    EXPECT_EQ(Count("ad failed show interstitial VORN IS_DEFAULT"), 0);
    EXPECT_EQ(Count("ad reward received rewarded video VORN rvUpgradeVacuum"), 1);
    // Of the 3 seconds the video takes 2, which leaves about 1 of game time. The controller's
    // request falls in that second, but the end of the video has refilled the countdown by then.
    EXPECT_LT(engine::Time::time - before, 1.5) << "game time ran only before and after the video";
    EXPECT_EQ(Priority(), 0) << "no ad break began under the video";
}
