/*
 * Drives the debug console through a world and its event system, much as a player's fingers would.
 * Option containers bring labelled buttons, the console sorts them and builds a panel from them,
 * and taps on the panel run their actions. Changes to the panel are checked after a world step,
 * since that is when input and new containers take effect. The tests also cover the gestures that
 * open the console, the loss of its panel in a scene load, a start-up request and the colour
 * picker.
 */
#include "engine/services/DebugConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DebugColorPicker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct ConsoleFixture : ::testing::Test {
    World world;
    std::vector<std::string> pressed;

    // The tests use fixed pixel positions, so the screen size has to be set first. Asking for the
    // console here puts it into the world before the first step, ready to watch for gestures.
    void SetUp() override {
        Canvas::SetScreenSize(1080, 1920);
        Console();
    }
    // The time scale is global, and the gesture test sets it to 0.
    void TearDown() override { Time::timeScale = 1.0f; }

    DebugConsole& Console() { return world.GetSystem<DebugConsole>(); }
    EventSystem& Events() { return world.GetSystem<EventSystem>(); }

    // Builds a container whose buttons record their own label in pressed. The action inside each
    // DebugButton passed in is ignored, which is why the tests leave it empty. The container is
    // returned so that a test can remove it later.
    std::shared_ptr<DebugOptions> Options(const Object& owner, std::vector<DebugButton> buttons) {
        auto o = std::make_shared<DebugOptions>();
        for (auto& b : buttons) {
            std::string label = b.label;
            o->AddButton(b.label, b.category, b.sortPriority, [this, label] { pressed.push_back(label); });
        }
        Console().AddOptionContainer(owner, o);
        return o;
    }

    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto& b : Console().Buttons()) out.push_back(b.label);
        return out;
    }

    // Taps the middle of a UI object of the open panel, as a finger would.
    void TapObject(const std::string& name) {
        GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        // Reads the object's place on screen, so the panel must be open and have been through a
        // step before this is called.
        glm::vec2 at = o->GetComponent<RectTransform>()->screenRect().center();
        Events().PointerDown(0, at);
        Events().PointerUp(0, at);
        world.Step(kStep);
    }

    // Leaves the finger down. A test that wants a second press with the same finger has to lift it
    // first.
    void Hold(int finger, glm::vec2 at, float seconds) {
        Events().PointerDown(finger, at);
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
    }
};

}  // namespace

TEST_F(ConsoleFixture, ButtonsGroupByCategoryThenPriorityThenOrderAdded) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    Options(a, {{"one", "Default", 0, {}}, {"cheat", "Cheats", 5, {}}, {"two", "Default", 0, {}}});
    Options(b, {{"first", "Default", 3, {}}, {"three", "Default", 0, {}}, {"late", "Cheats", 9, {}}});
    // Higher priorities come first within a category, and equal ones keep the order they were
    // added, even across containers. So "first" with 3 leads Default, "one", "two" and "three"
    // follow with 0, and in Cheats "late" with 9 precedes "cheat" with 5.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "one", "two", "three", "late", "cheat"}));

    // An owner's buttons leave with it; a removed container leaves at once.
    world.Destroy(&b);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"one", "two", "cheat"}));
    auto c = Options(a, {{"extra", "Default", 0, {}}});
    // Takes away this container only. The owner's earlier one stays.
    Console().RemoveOptionContainer(*c);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"one", "two", "cheat"}));
    // An unknown label is reported as false.
    EXPECT_FALSE(Console().Press("gone"));
}

TEST_F(ConsoleFixture, PanelButtonsRunTheirActionsByTouchAndCloseHidesIt) {
    GameObject& owner = world.CreateGameObject("owner");
    Options(owner, {{"Pause", "Default", 0, {}}, {"Resume", "Default", 0, {}}});
    Console().Open();
    world.Step(kStep);
    ASSERT_TRUE(Console().isOpen());
    ASSERT_NE(Console().panel(), nullptr);

    // Tapped in the reverse of the order they were added, so the result shows which button was hit
    // and not just how many.
    TapObject("DebugButton Resume");
    TapObject("DebugButton Pause");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Resume", "Pause"}));

    // A container added while it is open shows up without reopening.
    Options(owner, {{"Later", "Default", 0, {}}});
    world.Step(kStep);
    TapObject("DebugButton Later");
    EXPECT_EQ(pressed.back(), "Later");

    TapObject("DebugClose");
    EXPECT_FALSE(Console().isOpen());
    // The panel's object must be gone from the world as well; if it stayed, it would go on
    // catching touches.
    EXPECT_EQ(world.Find("DebugConsole"), nullptr);
}

TEST_F(ConsoleFixture, AFingerThatMissesTheButtonsNeverReachesTheGame) {
    GameObject& canvasObj = world.CreateGameObject("Game");
    auto& canvas = canvasObj.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.Refresh();
    Console().Open();
    world.Step(kStep);
    // A point near the bottom of the screen, since y grows upwards here. The hit has to be the
    // console's backdrop and not the game's canvas beneath it.
    GameObject* hit = Events().RaycastTopmost({540.0f, 40.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Backdrop");
}

TEST_F(ConsoleFixture, TouchGesturesOpenAndCloseItOnUnscaledTime) {
    // 40 pixels from the left and 20 from the top of the 1080 by 1920 screen.
    const glm::vec2 corner{40.0f, 1900.0f};
    struct Case {
        const char* what;
        std::vector<glm::vec2> fingers;
        float seconds;
        bool opens;
    } cases[] = {
        {"three fingers at once", {{300, 900}, {500, 900}, {700, 900}}, 2 * kStep, true},
        {"two fingers", {{300, 900}, {500, 900}}, 2 * kStep, false},
        {"long press in the top-left corner", {corner}, 1.0f, true},
        {"short press in the corner", {corner}, 0.4f, false},
        {"long press in the middle", {{540, 960}}, 1.5f, false},
        {"long press in the top-right corner", {{1040, 1900}}, 1.5f, false},
    };
    // Each case gets a new world, so no finger or open panel carries over from the one before.
    for (const Case& c : cases) {
        World w;
        auto& console = w.GetSystem<DebugConsole>();
        auto& events = w.GetSystem<EventSystem>();
        Time::timeScale = 0.0f;  // works while the game is paused
        for (size_t i = 0; i < c.fingers.size(); ++i) events.PointerDown(static_cast<int>(i), c.fingers[i]);
        // The corner press of 0.4 seconds lasts 24 frames and must not open the console, while one
        // second, 60 frames, must. Three fingers need only two frames.
        for (int i = 0; i < static_cast<int>(c.seconds / kStep + 0.5f); ++i) w.Step(kStep);
        EXPECT_EQ(console.isOpen(), c.opens) << c.what;
    }
}

TEST_F(ConsoleFixture, OneLongPressTogglesOnceAndAnotherClosesIt) {
    const glm::vec2 corner{40.0f, 1900.0f};
    // Much longer than one press needs. If the console toggled again while the finger stayed down,
    // it could end up closed.
    Hold(0, corner, 3.0f);
    EXPECT_TRUE(Console().isOpen());
    Events().PointerUp(0, corner);
    // Lifting the finger changes nothing by itself, but it lets the next press count as a new one.
    world.Step(kStep);
    EXPECT_TRUE(Console().isOpen());
    Hold(0, corner, 1.0f);
    EXPECT_FALSE(Console().isOpen());
}

TEST_F(ConsoleFixture, APanelTakenByASceneLoadLeavesTheConsoleClosed) {
    world.RegisterScene(0, "Empty", [](World&) {});
    Console().Open();
    world.Step(kStep);
    // The load removes the panel without going through the console's own closing.
    world.LoadScene(0);
    world.Step(kStep);
    EXPECT_FALSE(Console().isOpen());
    // Shows that the console's state matches what is on screen: if it still took itself for open,
    // this would close it rather than build a new panel.
    Console().Toggle();
    world.Step(kStep);
    EXPECT_TRUE(Console().isOpen());
    EXPECT_NE(Console().panel(), nullptr);
}

TEST_F(ConsoleFixture, ColorPickerReportsTheSwatchTapped) {
    GameObject& canvasObj = world.CreateGameObject("Canvas");
    auto& canvas = canvasObj.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.Refresh();
    RectTransform& area = RectTransform::Create(world, "Picker", &canvas.rectTransform());
    area.SetSizeDelta({800, 600});
    DebugColorPicker& picker = DebugColorPicker::Create(area);
    std::vector<glm::vec4> seen;
    picker.onColorChanged.AddListener([&](glm::vec4 c) { seen.push_back(c); });
    world.Step(kStep);

    // The name gives its two numbers in the opposite order to SwatchColor, so "Swatch 1,0" is
    // compared with SwatchColor(0, 1).
    TapObject("Swatch 1,0");  // a red
    TapObject("Swatch 4,7");  // white, at the end of the greys
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], DebugColorPicker::SwatchColor(0, 1));
    EXPECT_GT(seen[0].x, seen[0].y);
    EXPECT_EQ(seen[1], glm::vec4(1.0f));
    // The picker keeps the last colour tapped, apart from reporting it to listeners.
    EXPECT_EQ(picker.color(), glm::vec4(1.0f));
}

// The command line's start-up request: nothing happens before a container has
// brought its buttons; then the panel opens, or the one button is pressed
// (once: a scene that registers again later is not pressed again), and a
// label no container offers is refused with one line.
TEST_F(ConsoleFixture, AStartRequestWaitsForTheButtonsThenOpensOrPressesOnce) {
    struct Case {
        const char* label;
        bool opens;
        std::vector<std::string> pressed;
        size_t logLines;
    } cases[] = {
        {"", true, {}, 0},
        {"Resume", false, {"Resume"}, 0},
        {"Fly", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World w;
        // This list belongs to the fixture and not to the new world, so it still holds the
        // previous case's presses.
        pressed.clear();
        std::vector<std::string> lines;
        int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
        auto& console = w.GetSystem<DebugConsole>();
        console.OpenOnceReady(c.label);
        // No container exists during these three frames, so the request has to wait without
        // opening.
        for (int i = 0; i < 3; ++i) w.Step(kStep);
        EXPECT_FALSE(console.isOpen()) << "opened before there was anything to show";

        GameObject& owner = w.CreateGameObject("owner");
        auto o = std::make_shared<DebugOptions>();
        for (const char* label : {"Pause", "Resume"})
            o->AddButton(label, "Default", 0, [this, label] { pressed.push_back(label); });
        console.AddOptionContainer(owner, o);
        w.Step(kStep);
        // Registers the same container again, as a reloaded scene might. A request not cleared
        // after its first use would press "Resume" twice or log "Fly" twice.
        console.AddOptionContainer(owner, o);
        w.Step(kStep);
        // The sink writes into a vector local to this pass, so it must go before that vector does.
        Log::RemoveSink(sink);
        EXPECT_EQ(console.isOpen(), c.opens);
        EXPECT_EQ(console.panel() != nullptr, c.opens);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(lines.size(), c.logLines);
    }
}
