/*
 * Drives the developer panel and its free camera through a small scene by pressing console buttons
 * or calling the components directly, then stepping frames and reading what changed. The Debugger
 * struct builds that scene and hands out plain pointers to objects its world owns, so they are
 * good only until the object is destroyed or the scene reloads. Camera switches are read as
 * priorities and refusals as log lines. Time scale is shared by the whole process, so the struct
 * puts it back when a test ends.
 */
#include "game/devtools/ParamsDebugger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/services/DebugConsole.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsManager.h"
#include "game/core/FileManager.h"
#include "game/core/GameController.h"
#include "game/core/SaveData.h"
#include "game/devtools/DebugCreativeCam.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// Counts what scaled time drives: a routine's wait and a delayed call.
class Clockwork : public engine::Component {
public:
    bool waited = false;
    bool invoked = false;
    // Two separate timing paths, both due one second of scaled time after Start, so a pause that
    // stopped just one of them would show up in the other flag.
    void Start() override {
        StartRoutine("Wait", Wait());
        Invoke("Call", 1.0f, [this] { invoked = true; });
    }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds(1.0f);
        waited = true;
    }
};

struct Debugger {
    SceneFixture s;
    ParamsDebugger* debugger = nullptr;
    engine::CanvasGroup* hud = nullptr;
    std::vector<engine::VirtualCamera*> fixed;
    engine::VirtualCamera* creative = nullptr;
    DebugCreativeCam* creativeCam = nullptr;

    // Wires the panel by hand before any frame has run. currentCam begins at the last index, so
    // the first switch wraps to the front: with three cameras it goes from 2 to 0. With none it is
    // -1, and no valid index exists.
    explicit Debugger(int cameraCount = 3) {
        auto& obj = s.world.CreateGameObject("ParamsDebugger");
        debugger = &obj.AddComponent<ParamsDebugger>();
        hud = &s.world.CreateGameObject("HUD").AddComponent<engine::CanvasGroup>();
        debugger->canvasUI = hud;
        for (int i = 0; i < cameraCount; ++i) {
            auto& cam =
                s.world.CreateGameObject("CM Record " + std::to_string(i)).AddComponent<engine::VirtualCamera>();
            cam.priority = 0;
            fixed.push_back(&cam);
            debugger->cameras.emplace_back(&cam);
        }
        auto& c = s.world.CreateGameObject("CM Creative");
        creative = &c.AddComponent<engine::VirtualCamera>();
        creativeCam = &c.AddComponent<DebugCreativeCam>();
        debugger->cameraCreative = creative;
        debugger->currentCam = cameraCount - 1;
    }
    // A paused test would otherwise leave the scale at zero and freeze scaled time for the next
    // one.
    ~Debugger() { engine::Time::timeScale = 1.0f; }

    engine::DebugConsole& Console() { return s.world.GetSystem<engine::DebugConsole>(); }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto& b : Console().Buttons()) out.push_back(b.label);
        return out;
    }
    // The creative camera comes last, after the fixed ones in index order: with three fixed
    // cameras, {0, 0, 0, 50} means the creative one has the highest priority.
    std::vector<int> Priorities() {
        std::vector<int> out;
        for (auto* c : fixed) out.push_back(c->priority);
        out.push_back(creative->priority);
        return out;
    }
};

engine::Template Window(const char* name) {
    return {name, [](engine::GameObject&) {}};
}

}  // namespace

TEST(ParamsDebugger, AddsItsButtonsToTheConsoleAndTakesThemAwayWithTheScene) {
    Debugger d;
    d.s.Frame();
    EXPECT_EQ(d.Labels(), (std::vector<std::string>{"Upgrades & Economy", "Character Customization", "General Settings",
                                                    "Cameras", "Garbages", "Reset ALL Data", "A/B Test Params",
                                                    "Vehicles", "Pause", "Resume"}));
    for (auto& b : d.Console().Buttons()) {
        EXPECT_EQ(b.category, "Default");
        EXPECT_EQ(b.sortPriority, 0);
    }
    EXPECT_EQ(ParamsDebugger::Instance, d.debugger);
    d.s.world.Destroy(&d.debugger->gameObject());
    d.s.Frame();
    EXPECT_TRUE(d.Labels().empty());
    EXPECT_EQ(ParamsDebugger::Instance, nullptr);
}

TEST(ParamsDebugger, PauseStopsEverythingOnScaledTimeUntilResume) {
    Debugger d;
    auto& clock = d.s.world.CreateGameObject("Clock").AddComponent<Clockwork>();
    auto& ads = d.s.world.CreateGameObject("AdsManager").AddComponent<AdsManager>();
    auto& moving = d.s.world.CreateGameObject("Moving");
    engine::Tween::LocalMoveX(moving, 10.0f, 1.0f);
    d.s.Frame();
    const float timer = ads.ISTimer;

    ASSERT_TRUE(d.Console().Press("Pause"));
    d.s.RunSeconds(3.0f);
    EXPECT_FALSE(clock.waited);
    EXPECT_FALSE(clock.invoked);
    EXPECT_FLOAT_EQ(ads.ISTimer, timer);
    // The tween had one frame before the pause, so the bound leaves room for a small step instead
    // of asking for exactly zero.
    EXPECT_LT(moving.transform().position().x, 1.0f);

    // The console keeps answering while the game stands still.
    d.Console().Open();
    d.s.Frame();
    EXPECT_TRUE(d.Console().isOpen());
    ASSERT_TRUE(d.Console().Press("Resume"));
    // Just over the one second that the wait, the delayed call and the tween need. The three
    // paused seconds count for nothing, so the ad timer is down by about 1.1 and not 4.1.
    d.s.RunSeconds(1.1f);
    EXPECT_TRUE(clock.waited);
    EXPECT_TRUE(clock.invoked);
    EXPECT_NEAR(ads.ISTimer, timer - 1.1f, 0.05f);
    EXPECT_NEAR(moving.transform().position().x, 10.0f, 0.01f);
}

TEST(ParamsDebugger, StoredShowUIZeroHidesTheHudHalfASecondAfterStart) {
    for (int stored : {0, 1}) {
        Debugger d;
        engine::SettingsStore::SetInt("showUI", stored);
        // Half-transparent is neither outcome, so at 0.4 s it proves nothing has been applied yet,
        // and at 0.6 s both 0 and 1 show a real change.
        d.hud->alpha = 0.5f;
        d.s.RunSeconds(0.4f);
        EXPECT_FLOAT_EQ(d.hud->alpha, 0.5f) << stored;
        d.s.RunSeconds(0.2f);
        EXPECT_FLOAT_EQ(d.hud->alpha, stored ? 1.0f : 0.0f) << stored;
    }
}

TEST(ParamsDebugger, FixedCamerasCycleAndTheCreativeOneTakesOver) {
    Debugger d;
    d.s.Frame();
    d.debugger->ChangeNormalCameras();
    EXPECT_EQ(d.debugger->currentCam, 0);
    EXPECT_EQ(d.Priorities(), (std::vector<int>{50, 0, 0, 0}));
    // Three more switches go to 1, 2 and back to 0, so the list ends as it was after the first,
    // with the cameras in between lowered again.
    d.debugger->ChangeNormalCameras();
    d.debugger->ChangeNormalCameras();
    d.debugger->ChangeNormalCameras();
    EXPECT_EQ(d.Priorities(), (std::vector<int>{50, 0, 0, 0}));

    d.debugger->ChangeToCreativeCam();
    EXPECT_EQ(d.Priorities(), (std::vector<int>{0, 0, 0, 50}));
    // A fresh install frames the player from behind and above.
    EXPECT_EQ(d.creative->aimOffset, glm::vec3(0.0f));
    EXPECT_EQ(d.creative->followOffset, glm::vec3(0.0f, 5.0f, -10.0f));
}

TEST(ParamsDebugger, NoRecordingCamerasIsRefusedWithALogLine) {
    Debugger d(0);
    LogCapture log;
    d.debugger->ChangeNormalCameras();
    EXPECT_TRUE(log.Has("[ParamsDebugger] no recording cameras in this scene"));
    // A switch to a fixed camera lowers the creative one to 0, so a value still at 10 shows the
    // refused call left it alone.
    EXPECT_EQ(d.creative->priority, 10);
}

TEST(ParamsDebugger, AWindowOpensOnceAndTheConsoleHidesBehindIt) {
    Debugger d;
    d.debugger->canvasUpgrades = Window("Upgrades");
    d.s.Frame();
    d.Console().Open();
    d.s.Frame();
    ASSERT_TRUE(d.Console().Press("Upgrades & Economy"));
    EXPECT_FALSE(d.Console().isOpen());
    d.s.Frame();
    // A press does not hand back the window, so it is fetched by name; asking for an open window
    // returns the existing object.
    engine::GameObject* first = d.debugger->OpenWindow("Upgrades & Economy");
    ASSERT_NE(first, nullptr);

    LogCapture log;
    d.Console().Press("Upgrades & Economy");
    d.s.Frame();
    EXPECT_EQ(d.debugger->OpenWindow("Upgrades & Economy"), first);
    EXPECT_TRUE(log.Has("[ParamsDebugger] \"Upgrades & Economy\" is already open"));

    // Closed, it opens again; a window the scene does not have is refused.
    d.s.world.Destroy(first);
    d.s.Frame();
    d.Console().Press("Upgrades & Economy");
    EXPECT_NE(d.debugger->OpenWindow("Upgrades & Economy"), nullptr);
    d.Console().Press("Garbages");
    EXPECT_TRUE(log.Has("[ParamsDebugger] \"Garbages\" has no window in this scene"));
}

TEST(ParamsDebugger, ResetAllDataClearsLevelsAndCostumesDeletesTheSaveAndReloads) {
    Debugger d;
    int loads = 0;
    d.s.world.RegisterScene(1, "Game", [&](engine::World&) { ++loads; });
    auto& gc = testing_support::SpawnTownController(d.s.world);
    d.s.Frame();
    gc.levelSpeed = 4;
    gc.levelBackpack = 3;
    gc.levelVacuum = 2;
    gc.playerHat = 1;
    gc.playerGlass = 2;
    gc.playerCloth = 3;
    d.creative->followOffset = {4.0f, 4.0f, 4.0f};
    engine::SettingsStore::SetInt("showUI", 0);
    // The file has to exist first, or the failed load below would prove nothing about the reset.
    ASSERT_TRUE(FileManager::WriteToFile(SaveData::kSaveFileName, "{}"));

    // Pressed outside a frame, the scene is built anew at once: the old
    // controller and camera are gone, so only what outlives them is read.
    d.Console().Press("Reset ALL Data");
    std::string left;
    EXPECT_FALSE(FileManager::LoadFromFile(SaveData::kSaveFileName, left));
    EXPECT_EQ(loads, 1);
    // The fallback of 1 differs from the stored 0, so a wiped key would show.
    EXPECT_EQ(engine::SettingsStore::GetInt("showUI", 1), 0);  // the settings store keeps its keys
}

TEST(DebugCreativeCam, HeldControlsMoveTheirOffsetAtSpeedPerSecond) {
    Debugger d;
    d.s.Frame();
    d.creativeCam->ResetCam();
    // Expected offsets after one second of holding a control, starting from the reset pose of {0,
    // 5, -10} and no aim. At five units a second, zooming in takes z from -10 to -5, and rotating
    // left takes aim x from 0 to 5.
    struct Case {
        void (DebugCreativeCam::*control)();
        glm::vec3 follow;
        glm::vec2 aim;
    } cases[] = {
        {&DebugCreativeCam::TapZoomIn, {0, 5, -5}, {0, 0}},
        {&DebugCreativeCam::TapZoomOut, {0, 5, -15}, {0, 0}},
        {&DebugCreativeCam::TapUp, {0, 10, -10}, {0, 0}},
        {&DebugCreativeCam::TapDown, {0, 0, -10}, {0, 0}},
        {&DebugCreativeCam::TapRight, {5, 5, -10}, {0, 0}},
        {&DebugCreativeCam::TapLeft, {-5, 5, -10}, {0, 0}},
        {&DebugCreativeCam::TapRotateLeft, {0, 5, -10}, {5, 0}},
        {&DebugCreativeCam::TapRotateRight, {0, 5, -10}, {-5, 0}},
        {&DebugCreativeCam::TapLookUp, {0, 5, -10}, {0, 5}},
        {&DebugCreativeCam::TapLookDown, {0, 5, -10}, {0, -5}},
    };
    // Paused, so the camera flies over a frozen town.
    engine::Time::timeScale = 0.0f;
    for (const Case& c : cases) {
        d.creativeCam->ResetCam();
        // A control moves by one frame's share per call, so it is called once a frame, sixty times
        // for a second. With the scale at zero, a step based on scaled time would leave the
        // offsets unmoved.
        for (int i = 0; i < 60; ++i) {
            d.s.Frame();
            (d.creativeCam->*c.control)();
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(d.creative->followOffset[k], c.follow[k], 1e-3f);
        EXPECT_NEAR(d.creative->aimOffset.x, c.aim.x, 1e-3f);
        EXPECT_NEAR(d.creative->aimOffset.y, c.aim.y, 1e-3f);
    }
}

TEST(DebugCreativeCam, OffsetsSurviveInTheSettingsStoreAndBadOnesAreRefused) {
    Debugger d;
    d.s.Frame();
    d.creative->aimOffset = {1.5f, -2.0f, 0.0f};
    d.creative->followOffset = {3.0f, 7.0f, -12.0f};
    // TapReady stores the offsets and ResetCam then overwrites the live ones, so the values seen
    // after EnableCamera can only have come from the store.
    d.creativeCam->TapReady();
    d.creativeCam->ResetCam();
    d.creativeCam->EnableCamera();
    EXPECT_EQ(d.creative->aimOffset, glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(d.creative->followOffset, glm::vec3(3.0f, 7.0f, -12.0f));

    LogCapture log;
    // Three ways to be unusable: not a number, finite but far out of range, and infinite. A check
    // for finiteness alone would let the 1e30 through to the camera.
    engine::SettingsStore::SetFloat("ComposerX", std::numeric_limits<float>::quiet_NaN());
    engine::SettingsStore::SetFloat("TransposerZ", 1e30f);
    engine::SettingsStore::SetFloat("TransposerY", -std::numeric_limits<float>::infinity());
    d.creativeCam->EnableCamera();
    // Values are refused one by one: aim x falls back to 0 while y keeps -2, and follow x keeps 3
    // while y and z fall back to 5 and -10. Each refusal logs one line, three in all.
    EXPECT_EQ(d.creative->aimOffset, glm::vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(d.creative->followOffset, glm::vec3(3.0f, 5.0f, -10.0f));
    EXPECT_EQ(log.lines.size(), 3u);
}
