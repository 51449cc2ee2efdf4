// The local ad network: its settings string, callbacks that always arrive in
// a later frame, fill and show failures (configured and scripted), the
// full-screen countdowns and the banner views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"

using namespace engine;

// Each row holds a settings string, whether Parse accepts it, and the values the config must hold
// afterwards. Refused rows list the defaults: fill 1, latency 1, show failure 0, not off.
TEST(AdNetworkConfig, ParsesTheAdsSettings) {
    struct Case {
        const char* text;
        bool ok;
        float fill, latency, showfail;
        bool off;
    };
    // The rows sit on the edges of the ranges. A seed of 4294967295 is the largest unsigned 32-bit
    // number and passes, while 4294967296 is refused. NaN needs its own row because each ordered
    // comparison with it is false, so a plain "less than zero" test would let it in. For
    // "fill=0.5,colour=3" the expected fill is 1, not 0.5, so Parse can't hand over values before
    // the whole string is accepted.
    const Case cases[] = {
        {"fill=0.8,latency=1.5,showfail=0.1", true, 0.8f, 1.5f, 0.1f, false},
        {" showfail = 1 , fill=0 ", true, 0.0f, 1.0f, 1.0f, false},
        {"off", true, 1.0f, 1.0f, 0.0f, true},
        {"", true, 1.0f, 1.0f, 0.0f, false},
        {"fill=1.5", false, 1.0f, 1.0f, 0.0f, false},
        {"latency=-1", false, 1.0f, 1.0f, 0.0f, false},
        {"fill=abc", false, 1.0f, 1.0f, 0.0f, false},
        {"fill=0.5,colour=3", false, 1.0f, 1.0f, 0.0f, false},
        {"fill", false, 1.0f, 1.0f, 0.0f, false},
        {"latency=nan", false, 1.0f, 1.0f, 0.0f, false},
        {"seed=5e9", false, 1.0f, 1.0f, 0.0f, false},
        {"seed=4294967296", false, 1.0f, 1.0f, 0.0f, false},
        {"seed=1.5", false, 1.0f, 1.0f, 0.0f, false},
        {"seed=4294967295,latency=3600", true, 1.0f, 3600.0f, 0.0f, false},
        {"interstitial=1e30", false, 1.0f, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        AdNetworkConfig cfg;
        std::string error;
        EXPECT_EQ(AdNetworkConfig::Parse(c.text, cfg, error), c.ok) << c.text;
        // The error text is set exactly when Parse refuses, so a caller may rely on either sign.
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
        // A bad string leaves the settings as they were, even the parts before the fault.
        EXPECT_FLOAT_EQ(cfg.fillRate, c.fill) << c.text;
        EXPECT_FLOAT_EQ(cfg.loadLatency, c.latency) << c.text;
        EXPECT_FLOAT_EQ(cfg.showFailChance, c.showfail) << c.text;
        EXPECT_EQ(cfg.off, c.off) << c.text;
    }
}

namespace {

// An empty component. Subscriptions need an owner, and this one's lifetime bounds the handlers
// registered under it.
class Owner : public Component {};

// Records what the presenter is asked to draw.
class FakePresenter : public AdPresenter {
public:
    // One short string per presenter call, in call order, so a test can compare the whole sequence
    // and also prove that nothing was drawn.
    std::vector<std::string> calls;
    void PresentFullScreen(World&, const ShowingAd& ad) override {
        calls.push_back(std::string("present ") + ToString(ad.format));
    }
    void DismissFullScreen(World&, uint64_t) override { calls.push_back("dismiss"); }
    // Banner entries carry the view's id, which tells several views apart in the same list.
    void ShowBanner(World&, const BannerView& v) override { calls.push_back("banner " + std::to_string(v.id())); }
    void HideBanner(World&, const BannerView& v) override { calls.push_back("hide " + std::to_string(v.id())); }
};

// The member order matters: owner and net are both initialised from world, so world must stay
// declared before them.
struct AdNetworkTest : ::testing::Test {
    static constexpr float kStep = 1.0f / 60.0f;
    World world;
    Owner* owner = &world.CreateGameObject("owner").AddComponent<Owner>();
    AdNetwork& net = AdNetwork::Of(world);
    // Shared by all handlers that Listen registers, so it also shows the order of events between
    // two channels.
    std::vector<std::string> seen;

    // With no latency a load reports on the next Frame. The countdowns are short and differ, one
    // second against two, so the tests can stop just before and just after each of them.
    void SetUp() override {
        AdNetworkConfig cfg;
        cfg.loadLatency = 0.0f;
        cfg.interstitialSeconds = 1.0f;
        cfg.rewardedSeconds = 2.0f;
        net.Configure(cfg);
    }
    void Frame() { world.Step(kStep); }
    // Runs the nearest whole number of frames: 1.4 seconds gives 84. Adding 0.5 before the cast
    // keeps a quotient that lands slightly under a whole number from losing a frame.
    void RunSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5f); i < n; ++i) Frame();
    }
    // Start only reports in a later frame, so half a second is run before the check. A failed
    // ASSERT leaves this helper but not the test that called it.
    void StartNetwork() {
        net.Start({});
        RunSeconds(0.5f);
        ASSERT_TRUE(net.started());
    }
    // Writes every event of one channel into seen under the given name, with the error code for
    // failures. The name is captured by value because the handlers outlive this call.
    void Listen(FullScreenChannel& ch, const std::string& name) {
        ch.onLoaded.Subscribe(*owner, [this, name](const AdInfo&) { seen.push_back(name + " loaded"); });
        ch.onLoadFailed.Subscribe(*owner, [this, name](const AdInfo&, const AdError& e) {
            seen.push_back(name + " load failed " + std::to_string(e.code));
        });
        ch.onOpened.Subscribe(*owner, [this, name](const AdInfo&) { seen.push_back(name + " opened"); });
        ch.onOpenFailed.Subscribe(*owner, [this, name](const AdInfo&, const AdError& e) {
            seen.push_back(name + " open failed " + std::to_string(e.code));
        });
        ch.onClosed.Subscribe(*owner, [this, name](const AdInfo&) { seen.push_back(name + " closed"); });
        ch.onRewardEarned.Subscribe(*owner, [this, name](const AdInfo&) { seen.push_back(name + " reward"); });
    }
};

}  // namespace

TEST_F(AdNetworkTest, StartReportsInALaterFrameAndOffReportsFailure) {
    std::vector<bool> results;
    net.onInitialized.Subscribe(*owner, [&](bool ok, const AdError&) { results.push_back(ok); });
    net.Start({.userPrivacyDialogEnabled = true});
    // Start has returned but the handler has not run yet. The privacy option, by contrast, can be
    // read at once.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(net.privacyDialogEnabled());
    RunSeconds(0.5f);
    EXPECT_EQ(results, std::vector<bool>{true});

    // A second world gets its own network, so switching that one off leaves the fixture's running.
    World other;
    AdNetwork& off = AdNetwork::Of(other);
    AdNetworkConfig cfg;
    cfg.off = true;
    off.Configure(cfg);
    Owner& o = other.CreateGameObject("o").AddComponent<Owner>();
    std::vector<bool> offResults;
    off.onInitialized.Subscribe(o, [&](bool ok, const AdError&) { offResults.push_back(ok); });
    off.Start({});
    // Sixty steps make one second. A network that is off still answers Start, once and with false,
    // so a game waiting for the answer is not left hanging.
    for (int i = 0; i < 60; ++i) other.Step(kStep);
    EXPECT_EQ(offResults, std::vector<bool>{false});
    EXPECT_FALSE(off.started());
    // The fixture's world becomes the current one again before the second world is destroyed at
    // the end of the scope.
    world.MakeCurrent();
}

TEST_F(AdNetworkTest, EveryCallbackArrivesInALaterFrameEvenWithoutLatency) {
    StartNetwork();
    Listen(net.interstitial(), "is");
    // A handler that loads again at once: its callback must wait for another frame.
    int reloads = 0;
    net.interstitial().onLoadFailed.Subscribe(*owner, [&](const AdInfo&, const AdError&) {
        // Only the first failure loads again. The second must not, or it would start a third load
        // that the test makes by hand further down.
        if (reloads++ == 0) net.interstitial().Load();
    });
    // Covers the next two loads: the first Load below and the one made inside the handler. The
    // third load is past the script and succeeds.
    net.ScriptLoadFailures(AdFormat::Interstitial, 2);
    net.interstitial().Load();
    EXPECT_TRUE(seen.empty());
    // The reload happens during this frame, yet only one failure is recorded. If its callback ran
    // in the same frame, a handler that always retries could loop without end.
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"is load failed 204"}));
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"is load failed 204", "is load failed 204"}));
    net.interstitial().Load();
    Frame();
    EXPECT_TRUE(net.interstitial().IsLoaded());
    // Show follows the same rule as Load: "is opened" is missing until the next frame has run.
    net.interstitial().Show();
    EXPECT_EQ(seen.back(), "is loaded");
    Frame();
    EXPECT_EQ(seen.back(), "is opened");
}

TEST_F(AdNetworkTest, LoadLatencyAndFillRateDecideTheLoad) {
    StartNetwork();
    Listen(net.rewarded(), "rv");
    // Configure takes a whole config, so the current one is copied and changed, which keeps the
    // countdowns from SetUp.
    AdNetworkConfig cfg = net.config();
    cfg.loadLatency = 1.5f;
    net.Configure(cfg);
    net.rewarded().Load();
    // 1.4 seconds is 84 frames, short of the 90 that make 1.5 seconds. The 12 frames after it
    // reach 96, so the test doesn't depend on the exact frame of the callback.
    RunSeconds(1.4f);
    EXPECT_TRUE(seen.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv loaded"}));

    // A fill rate of 0 fails each load, with the same code 204 that scripted load failures give.
    cfg.fillRate = 0.0f;
    cfg.loadLatency = 0.0f;
    net.Configure(cfg);
    net.interstitial().onLoadFailed.Subscribe(
        *owner, [&](const AdInfo&, const AdError& e) { seen.push_back("is " + e.ToString()); });
    net.interstitial().Load();
    Frame();
    EXPECT_EQ(seen.back(), "is No fill (204)");
    EXPECT_FALSE(net.interstitial().IsLoaded());
}

TEST_F(AdNetworkTest, AFailedShowUsesUpTheAdAndShowsNothing) {
    auto presenter = std::make_shared<FakePresenter>();
    // The test keeps its own pointer to the presenter so that it can read the calls afterwards.
    net.SetPresenter(presenter);
    StartNetwork();
    Listen(net.interstitial(), "is");
    net.interstitial().Show();  // nothing loaded
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"is open failed 2"}));
    net.interstitial().Load();
    Frame();
    // The ad is loaded this time, so the failure comes from the show itself: code 4, where a show
    // with nothing loaded gave 2. Afterwards IsLoaded is false, and the game has to load again
    // before the next show.
    net.ScriptShowFailures(AdFormat::Interstitial);
    net.interstitial().Show();
    Frame();
    EXPECT_EQ(seen.back(), "is open failed 4");
    EXPECT_FALSE(net.interstitial().IsLoaded());
    EXPECT_EQ(net.Showing(), nullptr);
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_EQ(net.interstitialsShown, 0);
}

TEST_F(AdNetworkTest, ARewardedVideoRewardsThenClosesAndAnInterstitialClosesAfterItsCountdown) {
    StartNetwork();
    Listen(net.rewarded(), "rv");
    Listen(net.interstitial(), "is");
    net.rewarded().Load();
    net.interstitial().Load();
    Frame();
    seen.clear();

    net.rewarded().Show("Worker");
    // Showing is filled as soon as Show returns, a frame ahead of the opened event.
    ASSERT_NE(net.Showing(), nullptr);
    EXPECT_EQ(net.Showing()->placement, "Worker");
    net.interstitial().Show();  // one full-screen ad at a time
    // 114 frames, just short of the rewarded ad's 120. The next 12 go past the end, and the reward
    // must be reported before the close.
    RunSeconds(1.9f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv opened", "is open failed 3"}));
    RunSeconds(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv opened", "is open failed 3", "rv reward", "rv closed"}));
    EXPECT_EQ(net.Showing(), nullptr);
    EXPECT_EQ(net.rewardedShown, 1);

    seen.clear();
    EXPECT_TRUE(net.interstitial().IsLoaded()) << "a show refused while another ad is up keeps the ad";
    net.interstitial().Show();
    // 54 of the interstitial's 60 frames: it is open and must not have closed yet. The 12 frames
    // that follow take it over the end.
    RunSeconds(0.9f);
    EXPECT_EQ(seen, (std::vector<std::string>{"is opened"}));
    RunSeconds(0.2f);
    EXPECT_EQ(seen.back(), "is closed");
    EXPECT_EQ(net.interstitialsShown, 1);
}

TEST_F(AdNetworkTest, ThePlayerClosesAnInterstitialOnlyAfterItsCountdownAndARewardedOneLosesItsReward) {
    auto presenter = std::make_shared<FakePresenter>();
    net.SetPresenter(presenter);
    // Keeps an ad on screen after its countdown until CloseShowing is called. Otherwise it would
    // close by itself and the button could not be tested.
    net.holdAfterCountdown = true;
    StartNetwork();
    Listen(net.interstitial(), "is");
    Listen(net.rewarded(), "rv");
    net.interstitial().Load();
    net.rewarded().Load();
    Frame();
    seen.clear();

    net.interstitial().Show();
    RunSeconds(0.5f);
    // Half of the one-second countdown has run, so this call has no effect, and it isn't
    // remembered either: the ad is still up three seconds later.
    net.CloseShowing();  // the button is not there yet
    RunSeconds(3.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"is opened"}));
    EXPECT_TRUE(net.Showing()->canClose);
    net.CloseShowing();
    Frame();
    EXPECT_EQ(seen.back(), "is closed");

    net.rewarded().Show();
    RunSeconds(0.5f);
    // A rewarded ad can be closed early, here after 0.5 of its 2 seconds, at the price of the
    // reward. The three seconds that follow pass the full countdown to show that no reward arrives
    // late.
    net.CloseShowing();
    RunSeconds(3.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"is opened", "is closed", "rv opened", "rv closed"}));
    EXPECT_EQ(presenter->calls,
              (std::vector<std::string>{"present interstitial", "dismiss", "present rewarded", "dismiss"}));
}

TEST_F(AdNetworkTest, BannersShowWhenLoadedHideAndDropCallbacksOnceDestroyed) {
    auto presenter = std::make_shared<FakePresenter>();
    net.SetPresenter(presenter);
    auto before = net.CreateBannerView(BannerSize::Standard, kBannerBottom | kBannerHorizontalCenter);
    std::vector<std::string> log;
    before->onLoadFailed.Subscribe(*owner, [&](BannerView&, const AdError& e) { log.push_back(e.ToString()); });
    // A load before Start fails, but still through the callback and in the next frame.
    before->Load();  // not started yet
    Frame();
    EXPECT_EQ(log.size(), 1u);
    StartNetwork();

    auto view = net.CreateBannerView(BannerSize::Large, 3);
    view->onLoaded.Subscribe(*owner, [&](BannerView& v) { log.push_back(v.ToJson()); });
    // No call to Show is needed: a banner appears by itself once loaded. Its id is 2 because the
    // view created before it took 1.
    view->Load();
    Frame();
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(log.back(), "{\"id\":2,\"size\":\"large\",\"position\":3,\"loaded\":true,\"visible\":true}");
    view->Hide();
    EXPECT_FALSE(view->visible());

    // Hidden while it loads: it stays hidden.
    auto third = net.CreateBannerView(BannerSize::Adaptive, 10);
    third->Load();
    third->Hide();
    Frame();
    EXPECT_TRUE(third->loaded());
    EXPECT_FALSE(third->visible());

    view->Load();
    // Destroyed with a load pending. The log must not grow in the next frame, or a handler would
    // be given a view that is already gone.
    view->Destroy();
    size_t count = log.size();
    Frame();
    EXPECT_EQ(log.size(), count);
    EXPECT_TRUE(view->destroyed());
    // The third view was hidden before it loaded, so the presenter hears nothing of it. Destroying
    // the second adds no further "hide", as it was hidden already.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"banner 2", "hide 2"}));
    // Three views were created and one destroyed. The one whose load failed still counts.
    EXPECT_EQ(net.bannerViews().size(), 2u);
}

TEST_F(AdNetworkTest, CallbacksOfADestroyedOwnerAreDropped) {
    StartNetwork();
    Owner& gone = world.CreateGameObject("gone").AddComponent<Owner>();
    int calls = 0;
    net.interstitial().onLoaded.Subscribe(gone, [&](const AdInfo&) { ++calls; });
    // Only the subscriber goes away. The load itself still completes and leaves an ad ready, which
    // the last check confirms.
    world.Destroy(&gone.gameObject());
    Frame();
    net.interstitial().Load();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(net.interstitial().IsLoaded());
}
