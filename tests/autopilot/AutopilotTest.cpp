// The autopilot plays a small town made of the real templates: trash around
// the start, a coin machine, a metal store, the upgrade stand and a bridge.
// It steers only with its finger, so what it earns is what a player could.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "autopilot/Autopilot.h"
#include "content/EconomyTemplates.h"
#include "content/PlayerTemplate.h"
#include "content/ProgressionTemplates.h"
#include "content/Town.h"
#include "content/TrashTemplates.h"
#include "content/ads/HouseAds.h"
#include "content/ui/RatingDialog.h"
#include "engine/camera/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/economy/MachineA.h"
#include "game/player/PlayerController.h"
#include "game/player/TrashController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

namespace {

using testing_support::SceneFixture;

struct AutopilotTown : ::testing::Test {
    SceneFixture s;
    game::GameController* gc = nullptr;
    game::Unlockeable* bridge = nullptr;
    engine::GameObject* body = nullptr;
    autopilot::Autopilot pilot;

    void SetUp() override {
        if (pilot.trace)
            engine::Log::AddSink(
                [](engine::LogLevel, std::string_view m) { std::fprintf(stderr, "%.*s\n", int(m.size()), m.data()); });
        engine::Canvas::SetScreenSize(540, 960);
        engine::World& w = s.world;
        w.BeginBatch();
        engine::GameObject& cam = w.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        cam.transform().SetPosition({0.0f, 16.0f, -12.0f});
        cam.transform().LookAt({0.0f, 0.0f, 0.0f});

        // Pads come before the controller, which collects them when it is made.
        content::UnlockablePadOptions pad;
        pad.name = "Bridge0";
        pad.unlockableID = "bridge0";
        pad.isHidden = false;
        bridge = s.Spawn(content::UnlockablePad(pad), {0.0f, 0.0f, -9.0f}).GetComponent<game::Unlockeable>();

        gc = &testing_support::SpawnTownController(w);

        engine::GameObject& icon = w.CreateGameObject("CoinIcon");
        icon.tag = "CoinIconUI";
        icon.transform().SetPosition({0.0f, 12.0f, 0.0f});

        body = &s.Spawn(content::PlayerTemplate());
        s.Spawn(content::JoystickTemplate());
        s.Spawn(content::CoinMachine({.id = 0, .descriptionZone = false}), {9.0f, 0.0f, 7.0f});
        s.Spawn(content::Store({.playerUI = game::GameUI::StoreMetal}), {-8.0f, 0.0f, 6.0f});
        s.Spawn(content::UpgradeStand(), {-7.0f, 0.0f, -4.0f});
        // A field of mixed trash in front of the start, and a few cans.
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 10; ++j)
                s.Spawn(content::TrashPiece(game::TrashType::Normal, (i + j) % 5),
                        {-5.5f + static_cast<float>(i), 0.0f, 1.5f + 0.8f * static_cast<float>(j)});
        for (int i = 0; i < 6; ++i)
            s.Spawn(content::TrashPiece(game::TrashType::Metal), {-4.0f + 1.5f * i, 0.0f, -3.0f});
        w.EndBatch();
        s.Frame();
        gc->tutorialStatus = -1;
    }

    void Play(float seconds) {
        int frames = static_cast<int>(seconds / SceneFixture::kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            pilot.BeforeFrame(s.world);
            s.Frame();
        }
    }
};

}  // namespace

TEST_F(AutopilotTown, EarnsCoinsBuysTheBridgeAndAnUpgradeWithItsFingerAlone) {
    Play(240.0f);
    const autopilot::Autopilot::Stats& st = pilot.stats();
    SCOPED_TRACE(pilot.Summary());
    EXPECT_GT(st.trashUnloaded, 0) << "the bag went into the coin machine";
    EXPECT_GT(gc->totalCoins, 0);
    EXPECT_GT(st.coinsEarned, 0);
    EXPECT_GE(st.storeVisits, 1) << "the cans were sold";
    EXPECT_TRUE(bridge->isUnlocked);
    EXPECT_GE(st.unlockablesBought, 1);
    EXPECT_GE(gc->levelSpeed + gc->levelBackpack + gc->levelVacuum, 5 + 1) << "one upgrade over the starting vacuum";
    EXPECT_GE(st.upgradesBought, 1);
    EXPECT_GT(st.taps, 0) << "upgrades are bought by tapping the panel";
}

// In a window the house interstitial stays up until someone taps its close
// button; the pilot does, as a player would, and plays on.
TEST_F(AutopilotTown, ClosesTheHouseAdAndPlaysOn) {
    engine::AdNetwork& ads = engine::AdNetwork::Of(s.world);
    engine::AdNetworkConfig cfg;
    cfg.loadLatency = 0.0f;
    cfg.interstitialSeconds = 3.0f;
    ads.Configure(cfg);
    ads.SetPresenter(std::make_shared<content::HouseAds>());
    ads.holdAfterCountdown = true;
    ads.Start({});
    Play(1.0f);
    ads.interstitial().Load();
    Play(1.0f);
    ASSERT_TRUE(ads.interstitial().IsLoaded());
    ads.interstitial().Show("IS_DEFAULT");
    Play(2.0f);
    ASSERT_NE(ads.Showing(), nullptr) << "the countdown is still running";
    const int tapsBefore = pilot.stats().taps;
    Play(3.0f);
    EXPECT_EQ(ads.Showing(), nullptr) << "closed by a tap";
    EXPECT_EQ(pilot.stats().taps, tapsBefore + 1);
    Play(60.0f);
    EXPECT_GT(pilot.stats().trashUnloaded, 0) << "and the game went on";
}

// The rating dialog covers the screen as the house ad does: the autopilot
// answers "not now", as a player in a hurry would, and goes on playing.
TEST_F(AutopilotTown, AnswersTheRatingDialogNotNowAndPlaysOn) {
    Play(1.0f);
    int answer = -1;
    content::ShowRatingDialog(s.world, [&](int stars) { answer = stars; });
    Play(2.0f);
    EXPECT_EQ(answer, 0) << "answered with NOT NOW";
    EXPECT_EQ(s.world.Find("RatingDialog"), nullptr);
    Play(60.0f);
    EXPECT_GT(pilot.stats().trashUnloaded, 0) << "and the game went on";
}

// The window is resized a few seconds in: the autopilot presses again where
// the new screen puts its spot, and goes on playing instead of striding into
// a corner with its old finger.
TEST_F(AutopilotTown, PlaysOnAfterTheWindowIsResized) {
    Play(3.0f);
    engine::Canvas::SetScreenSize(1080, 1920);
    Play(150.0f);
    engine::Canvas::SetScreenSize(540, 960);
    SCOPED_TRACE(pilot.Summary());
    EXPECT_GT(pilot.stats().trashUnloaded, 0);
    EXPECT_GT(pilot.stats().coinsEarned, 0);
}

// Coins go to the cheapest thing on sale: here first the bridge (30), then,
// with the player's own lines at the top, the coin machine's level (100),
// bought at the machine's own panel.
TEST_F(AutopilotTown, BuysTheCheapestFirstAndTheCoinMachineLevelAtTheMachine) {
    gc->levelSpeed = gc->GetMaxLevelSpeed() - 1;
    gc->levelVacuum = gc->GetMaxLevelVacuum() - 1;
    gc->levelBackpack = gc->GetMaxLevelBackpack() - 1;
    gc->coins = 130;
    double bridgeAt = -1.0, machineAt = -1.0;
    for (int i = 0; i < 60 * 60 && machineAt < 0.0; ++i) {
        pilot.BeforeFrame(s.world);
        s.Frame();
        const double t = i * SceneFixture::kStep;
        if (bridgeAt < 0.0 && bridge->isUnlocked) bridgeAt = t;
        if (machineAt < 0.0 && gc->levelMachine[0] > 0) machineAt = t;
    }
    SCOPED_TRACE(pilot.Summary());
    ASSERT_GE(bridgeAt, 0.0);
    ASSERT_GE(machineAt, 0.0) << "the machine's level was bought within a minute";
    EXPECT_LT(bridgeAt, machineAt);
    EXPECT_EQ(gc->levelMachine[0], 1);
}

// With nothing to earn (no trash, no machine) the pilot says so once every
// five minutes of game time, naming what it was about.
TEST_F(AutopilotTown, ReportsFiveMinutesWithoutProgressInOneLine) {
    for (auto* t : s.world.FindObjectsOfType<game::TrashController>()) engine::Destroy(t->gameObject());
    for (auto* m : s.world.FindObjectsOfType<game::MachineA>()) engine::Destroy(m->gameObject());
    testing_support::LogCapture log;
    Play(290.0f);
    EXPECT_EQ(pilot.stats().stalls, 0);
    Play(20.0f);
    EXPECT_EQ(pilot.stats().stalls, 1);
    int lines = 0;
    for (const std::string& l : log.lines)
        if (l.rfind("[Autopilot] no progress for 5 minutes at ", 0) == 0) {
            ++lines;
            EXPECT_NE(l.find("standing at"), std::string::npos) << l;
            EXPECT_NE(l.find("coins 0, bag 0/"), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);
    Play(300.0f);
    EXPECT_EQ(pilot.stats().stalls, 2);
}
