/*
 * Drives the developer windows against a live town controller, mostly by calling their tap
 * handlers directly, and reads the result back from the controller, the settings, a camera or a
 * text label. Each test opens one window, connects the fields it needs and runs a frame, so that
 * the window starts with its references in place. Values the controller loads at start-up are set
 * after a frame, or they would be overwritten. Closing a window also takes a frame before the
 * window can no longer be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/DebugColorPicker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/devtools/DebugCreativeCam.h"
#include "game/devtools/DebugGarbages.h"
#include "game/devtools/DebugPanelCreativeCam.h"
#include "game/devtools/DebugVehicles.h"
#include "game/devtools/DebugWinGeneral.h"
#include "game/devtools/DebugWinUpgrades.h"
#include "game/devtools/DebugWindowCams.h"
#include "game/devtools/ParamsDebugger.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// A plain helper built inside each test, so every test gets a fresh world. The controller and the
// label belong to that world; the pointers only borrow them.
struct Windows {
    SceneFixture s;
    GameController* gc = nullptr;
    engine::Text* label = nullptr;

    // Runs no frame, so a test can still connect fields before anything starts.
    Windows() {
        gc = &testing_support::SpawnTownController(s.world);
        label = &s.world.CreateGameObject("Label").AddComponent<engine::Text>();
    }
    template <typename W>
    W& Open() {
        // The type name merely labels the object, and its text depends on the compiler, so nothing
        // should search for it. The component is returned before the next frame, which leaves time
        // to fill in its fields.
        return s.world.CreateGameObject(typeid(W).name()).AddComponent<W>();
    }
};

}  // namespace

TEST(DebugWinUpgrades, LevelsWrapWithinZeroToTen) {
    Windows w;
    auto& win = w.Open<DebugWinUpgrades>();
    win.textRunCurrent = w.label;
    w.s.Frame();
    // Each case sets its own starting level, so the order does not matter. The levels 0 to 10 form
    // a ring of eleven: one step past 10 is 0, and one step back from 0 is 10.
    struct Case {
        int from;
        void (DebugWinUpgrades::*tap)();
        int to;
    } cases[] = {
        {10, &DebugWinUpgrades::TapNextRun, 0},
        {0, &DebugWinUpgrades::TapBackRun, 10},
        {4, &DebugWinUpgrades::TapNextRun, 5},
        {4, &DebugWinUpgrades::TapBackRun, 3},
    };
    for (const Case& c : cases) {
        w.gc->levelSpeed = c.from;
        (win.*c.tap)();
        EXPECT_EQ(w.gc->levelSpeed, c.to) << c.from;
        EXPECT_EQ(w.label->text(), std::to_string(c.to));
    }
    // Vacuum and backpack have handlers of their own, so each gets one check at an edge.
    w.gc->levelVacuum = 10;
    win.TapNextVacuum();
    w.gc->levelBackpack = 0;
    win.TapBackBackpack();
    EXPECT_EQ(w.gc->levelVacuum, 0);
    EXPECT_EQ(w.gc->levelBackpack, 10);
}

TEST(DebugWinUpgrades, TypedCoinsTakeOnlyWholeNumbers) {
    Windows w;
    auto& win = w.Open<DebugWinUpgrades>();
    // The label is given to the controller, not to the window: the typed value has to reach the
    // controller's own coin display.
    w.gc->textCoins = w.label;
    w.s.Frame();
    w.gc->coins = 40;
    win.UpdateCoinValue("1500");
    EXPECT_EQ(w.gc->coins, 1500);
    EXPECT_EQ(w.label->text(), "1500");  // the HUD shows it at once
    LogCapture log;
    // "12x" and "1.5" start with digits, so a parser that stops at the first odd character would
    // take 12 or 1. "-3" is refused although it is whole, and the last number does not fit an int.
    // After each one the coins must still be 1500.
    for (const char* bad : {"abc", "", "12x", "1.5", "-3", "99999999999"}) {
        win.UpdateCoinValue(bad);
        EXPECT_EQ(w.gc->coins, 1500) << bad;
    }
    EXPECT_TRUE(log.Has("[DebugWinUpgrades] \"abc\" is not a whole number: coins stay 1500"));
}

TEST(DebugVehicles, TheChooserWrapsRoundTheFiveVehicles) {
    Windows w;
    w.s.Frame();  // the controller has read its save
    // The last of the indices 0 to 4. It is set before the window opens, so the window's first
    // label already has to show the stored choice.
    w.gc->playerVehicle = 4;
    auto& win = w.Open<DebugVehicles>();
    win.desc = w.label;
    w.s.Frame();
    EXPECT_EQ(w.label->text(), "Hoverboard");
    win.TapNext();
    EXPECT_EQ(w.gc->playerVehicle, 0);
    EXPECT_EQ(w.label->text(), "Walk");
    win.TapBack();
    EXPECT_EQ(w.label->text(), "Hoverboard");
}

TEST(DebugWindowCams, NextCameraWrapsAndTheLabelNamesIt) {
    Windows w;
    auto& debugger = w.s.world.CreateGameObject("ParamsDebugger").AddComponent<ParamsDebugger>();
    for (int i = 0; i < 3; ++i)
        debugger.cameras.emplace_back(&w.s.world.CreateGameObject("cam").AddComponent<engine::VirtualCamera>());
    // The last of three cameras, so the next step must wrap to 0.
    debugger.currentCam = 2;
    auto& win = w.Open<DebugWindowCams>();
    win.textCamera = w.label;
    w.s.Frame();
    win.TapChangeCam();
    EXPECT_EQ(debugger.currentCam, 0);
    EXPECT_EQ(w.label->text(), "Cam 0");
    // Changing the number alone is not enough: the chosen camera must also receive the live
    // priority.
    EXPECT_EQ(debugger.cameras[0]->priority, ParamsDebugger::kLivePriority);
    win.TapClose();
    w.s.Frame();
    EXPECT_EQ(w.s.world.FindObjectOfType<DebugWindowCams>(), nullptr);
}

TEST(DebugPanelCreativeCam, AHeldControlMovesTheCameraUntilReleased) {
    Windows w;
    auto& obj = w.s.world.CreateGameObject("CM Creative");
    auto& vcam = obj.AddComponent<engine::VirtualCamera>();
    auto& cam = obj.AddComponent<DebugCreativeCam>();
    auto& panel = w.Open<DebugPanelCreativeCam>();
    w.s.Frame();
    cam.ResetCam();
    // Controls are chosen by name. The press stays active and moves the camera on each frame until
    // OnTapOut.
    panel.Press("TapZoomIn");
    w.s.RunSeconds(1.0f);
    // The tolerance allows for a frame more or less within the second.
    EXPECT_NEAR(vcam.followOffset.z, -5.0f, 0.1f);
    panel.OnTapOut();
    w.s.RunSeconds(1.0f);
    // A second run of the same length leaves the offset where it was, which shows that the release
    // stopped the movement.
    EXPECT_NEAR(vcam.followOffset.z, -5.0f, 0.1f);

    LogCapture log;
    panel.Press("TapSideways");
    EXPECT_FALSE(panel.isPressing);
    EXPECT_TRUE(log.Has("[DebugPanelCreativeCam] no control \"TapSideways\""));

    panel.TapReady();
    w.s.Frame();
    // The fallback of 0 is far from the offset of about -5, so a value that was never stored
    // cannot pass.
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat("TransposerZ", 0.0f), vcam.followOffset.z);
    EXPECT_EQ(w.s.world.FindObjectOfType<DebugPanelCreativeCam>(), nullptr);
}

TEST(DebugWinGeneral, TogglesAreStoredAndThePickerTintsOnlyWhileItsPageIsOpen) {
    Windows w;
    auto& debugger = w.s.world.CreateGameObject("ParamsDebugger").AddComponent<ParamsDebugger>();
    auto& hud = w.s.world.CreateGameObject("HUD").AddComponent<engine::CanvasGroup>();
    debugger.canvasUI = &hud;
    auto& cam = w.s.world.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    auto& pickerRoot = engine::RectTransform::Create(w.s.world, "Picker");
    auto& picker = engine::DebugColorPicker::Create(pickerRoot);
    auto& win = w.Open<DebugWinGeneral>();
    win.toggleUI = w.label;
    win.picker = &picker;
    // Despite its name this field takes the camera whose background colour is tinted.
    win.matBackground = &cam;
    win.defaultBackgroundColor = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
    // Created before the first frame, because the window logs the ad switch as it starts.
    LogCapture log;
    w.s.Frame();
    EXPECT_TRUE(log.Has("[WinGeneral] showAds: 1"));
    EXPECT_EQ(w.label->text(), "HUD: On");

    win.TapToggleUI();
    // The fallback is 1, so reading 0 proves that the switch was really written.
    EXPECT_EQ(engine::SettingsStore::GetInt("showUI", 1), 0);
    EXPECT_FLOAT_EQ(hud.alpha, 0.0f);
    EXPECT_EQ(w.label->text(), "HUD: Off");
    win.TapToggleAds();
    EXPECT_EQ(engine::SettingsStore::GetInt("showAds", 1), 0);
    EXPECT_TRUE(log.Has("[WinGeneral] showAds: 0"));

    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
    win.TapBackgroundColor();
    win.TapBackgroundColor();  // opened twice, still one listener
    // A second listener would outlive a single removal and go on tinting after the page is closed.
    EXPECT_EQ(picker.onColorChanged.listenerCount(), 1u);
    picker.SetColor(red);
    EXPECT_EQ(cam.backgroundColor, red);
    win.TapDefaultColor();
    EXPECT_EQ(cam.backgroundColor, win.defaultBackgroundColor);
    win.TapDoneColor();
    picker.SetColor(green);
    // Done has detached the listener, so the picker's green no longer reaches the camera.
    EXPECT_EQ(cam.backgroundColor, win.defaultBackgroundColor);
}

TEST(DebugGarbages, OnlyTheFloorTakesGarbageAndTheVacuumWaitsForClose) {
    Windows w;
    // Sets the pixel space in which points are projected to the screen and turned back into taps.
    engine::Canvas::SetScreenSize(1080, 1920);
    auto& camObj = w.s.world.CreateGameObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<engine::Camera>();
    camObj.transform().SetPosition({0, 10, -10});
    camObj.transform().LookAt({0, 0, 0});
    auto& floor = w.s.world.CreateGameObject("floor");
    floor.AddComponent<engine::BoxCollider>(glm::vec3(40, 0.2f, 40));
    // The box is 0.2 high, so with its centre at -0.1 its top lies exactly at height 0, where the
    // garbage is expected.
    floor.transform().SetPosition({0, -0.1f, 0});
    auto& house = w.s.world.CreateGameObject("house");
    house.AddComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
    house.transform().SetPosition({5, 1, 0});

    auto& win = w.Open<DebugGarbages>();
    int placed = 0;
    // Both lists share one index: the entry gives the builder, the other list the name shown. Only
    // the can's builder counts, so `placed` rises just for cans.
    win.listGarbages = {{"Can", [&](engine::GameObject&) { ++placed; }}, {"Bottle", [&](engine::GameObject&) {}}};
    win.listNames = {"Can", "Bottle"};
    win.textGarbageType = w.label;
    w.s.Frame();
    EXPECT_FALSE(w.gc->canVacuum);
    EXPECT_EQ(w.label->text(), "Can");

    engine::Camera& cam = *engine::Camera::main();
    // Projecting a known world point gives the pixel whose ray leads back to it, so the result can
    // be checked in world coordinates.
    engine::GameObject* can = win.PlaceAt(glm::vec2(cam.WorldToScreenPoint({0, 0, 0})));
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(placed, 1);
    EXPECT_NEAR(can->transform().position().x, 0.0f, 0.05f);
    // The point lies inside the house, so the ray meets the house before the floor.
    EXPECT_EQ(win.PlaceAt(glm::vec2(cam.WorldToScreenPoint({5, 1.5f, 0}))), nullptr);  // the house
    EXPECT_EQ(win.PlaceAt({540, 1900}), nullptr);                                      // the sky
    EXPECT_EQ(placed, 1);

    // A tap places as the mouse does, whatever number a touch screen gives its
    // first finger; a second finger that joins it places nothing.
    auto& events = w.s.world.GetSystem<engine::EventSystem>();
    const glm::vec2 ground(cam.WorldToScreenPoint({-2, 0, 1}));
    for (int finger : {0, 3}) {
        SCOPED_TRACE("finger " + std::to_string(finger));
        const int before = placed;
        // The frame between the two presses lets the first finger be handled alone before the
        // second joins it.
        events.PointerDown(finger, ground);
        w.s.Frame();
        events.PointerDown(finger + 1, ground);
        w.s.Frame();
        events.PointerUp(finger + 1, ground);
        events.PointerUp(finger, ground);
        w.s.Frame();
        EXPECT_EQ(placed, before + 1);
    }

    // With two entries, a step left from the first wraps to the last.
    win.TapLeft();
    EXPECT_EQ(w.label->text(), "Bottle");
    win.TapRight();
    EXPECT_EQ(w.label->text(), "Can");
    win.TapClose();
    w.s.Frame();
    EXPECT_TRUE(w.gc->canVacuum);
}
