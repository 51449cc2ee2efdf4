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
#include "content/TrashTemplates.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

std::vector<game::Upgrades> Line(const char* name, int levels) {
    std::vector<game::Upgrades> line;
    for (int i = 0; i < levels; ++i) line.push_back(game::Upgrades{std::string(name) + " " + std::to_string(i + 1), name, name});
    return line;
}

struct AutopilotTown : ::testing::Test {
    SceneFixture s;
    game::GameController* gc = nullptr;
    game::Unlockeable* bridge = nullptr;
    engine::GameObject* body = nullptr;
    autopilot::Autopilot pilot;

    void SetUp() override {
        if (pilot.trace)
            engine::Log::AddSink([](engine::LogLevel, std::string_view m) { std::fprintf(stderr, "%.*s\n", int(m.size()), m.data()); });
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

        gc = &w.CreateGameObject("GameController").AddComponent<game::GameController>();
        gc->upgradeDataRun = Line("SPEED", 10);
        gc->upgradeDataBackpack = Line("BACKPACK", 10);
        gc->upgradeDataVacuum = Line("VACUUM", 11);
        gc->upgradeDataCoinMachine = Line("MACHINE", 10);
        gc->UIPlayer = content::PlayerUpgradesPanel();
        gc->UICoinMachine0 = content::CoinMachinePanel(0);
        content::AssignTrashTemplates(*gc);
        gc->itemCoinTemplate = content::CoinBurst({.showOnly = true});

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
        for (int i = 0; i < 6; ++i) s.Spawn(content::TrashPiece(game::TrashType::Metal), {-4.0f + 1.5f * i, 0.0f, -3.0f});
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
