// The developer windows as the developer meets them: opened from the console's
// buttons in the play scene and worked by touch.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/Town.h"
#include "content/town/TownLayout.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/services/DebugConsole.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FileManager.h"
#include "game/core/GameController.h"
#include "game/core/SaveData.h"
#include "game/devtools/DebugGarbages.h"
#include "game/devtools/ParamsDebugger.h"
#include "game/player/PlayerController.h"
#include "game/player/TrashController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"

namespace {

// Puts a test in the running play scene. The screen size is set before the scene is built, and one
// frame runs so that the objects have been through an update before a test touches them.
struct PlayScene {
    testing_support::SceneFixture s;
    PlayScene() {
        engine::Canvas::SetScreenSize(1080, 1920);
        content::BuildPlayScene(s.world);
        s.Frame();
    }
    engine::DebugConsole& Console() { return s.world.GetSystem<engine::DebugConsole>(); }
    // Presses and releases finger 0 at the centre of the named object's screen rect, then runs one
    // frame. The touch goes through the event system instead of calling the button. A missing name
    // fails the test but only leaves this helper, so the caller's next lines still run.
    void Tap(const std::string& name) {
        engine::GameObject* o = s.world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        glm::vec2 at = o->GetComponent<engine::RectTransform>()->screenRect().center();
        auto& events = s.world.GetSystem<engine::EventSystem>();
        events.PointerDown(0, at);
        events.PointerUp(0, at);
        s.Frame();
    }
};

}  // namespace

TEST(DevWindows, TheConsoleOpensTheCameraWindowAndItsButtonsWork) {
    PlayScene p;
    p.Console().Open();
    p.s.Frame();
    p.Tap("DebugButton Cameras");
    // Pressing a console button also closes the console, which leaves the screen to the window it
    // opened.
    EXPECT_FALSE(p.Console().isOpen());
    p.Tap("Button Next camera");
    auto* label = p.s.world.Find("Camera")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "Cam 0");
    p.Tap("Button Creative camera");
    EXPECT_NE(p.s.world.Find("Button Zoom in"), nullptr);
    p.Tap("Button Close");
    EXPECT_EQ(p.s.world.Find("Button Next camera"), nullptr);
}

TEST(DevWindows, TheUpgradesWindowStepsLevelsByTouch) {
    PlayScene p;
    auto* gc = game::GameController::Instance;
    ASSERT_NE(gc, nullptr);
    // 10 is taken as the last level, so one step up must wrap to 0. If the number of levels
    // changes, this start value has to change too.
    gc->levelSpeed = 10;
    // Press runs the button by its label without opening the console. The frame after it lets the
    // new window settle before Tap looks for its buttons.
    p.Console().Press("Upgrades & Economy");
    p.s.Frame();
    p.Tap("Button Run >");
    EXPECT_EQ(gc->levelSpeed, 0);
    EXPECT_EQ(p.s.world.Find("Run value")->GetComponent<engine::Text>()->text(), "0");
    p.Tap("Button Done");
    EXPECT_EQ(p.s.world.Find("Button Run >"), nullptr);
}

TEST(DevWindows, TheCharacterWindowWrapsRoundTheHatsAndTheGeneralOneHidesTheHud) {
    PlayScene p;
    auto* gc = game::GameController::Instance;
    auto* player = p.s.world.FindObjectOfType<game::PlayerController>();
    ASSERT_TRUE(gc && player);
    // From hat 0 one step back has nowhere lower to go, so it must land on the last index: with 5
    // hats, on 4.
    gc->playerHat = 0;
    p.Console().Press("Character Customization");
    p.s.Frame();
    p.Tap("Button Hat <");
    EXPECT_EQ(gc->playerHat, player->GetHatsCount() - 1);
    p.Tap("Button Done");

    p.Console().Press("General Settings");
    p.s.Frame();
    p.Tap("Button HUD");
    // The fallback of 1 means a setting that was never written reads as shown, so a 0 here proves
    // that the tap stored it.
    EXPECT_EQ(engine::SettingsStore::GetInt("showUI", 1), 0);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(gc->UIIngame->transform()), 0.0f);
    p.Tap("Button HUD");
    EXPECT_GT(engine::CanvasGroup::AlphaAt(gc->UIIngame->transform()), 0.0f);
}

// The placer in the town: a tap on an island drops the chosen piece there, a
// tap on the sea between the islands drops nothing and says so, and the
// vacuum waits for the window to close.
TEST(DevWindows, TheGarbagePlacerDropsTrashOnAnIslandAndNothingInTheSea) {
    PlayScene p;
    auto* gc = game::GameController::Instance;
    ASSERT_NE(gc, nullptr);
    p.Console().Press("Garbages");
    p.s.Frame();
    auto* placer = p.s.world.FindObjectOfType<game::DebugGarbages>();
    ASSERT_NE(placer, nullptr);
    EXPECT_FALSE(gc->canVacuum);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Counts afresh on each call. The town has trash of its own, so the checks compare with the
    // count taken before the first drop.
    auto pieces = [&] { return p.s.world.FindObjectsOfType<game::TrashController>().size(); };
    const size_t before = pieces();

    using L = content::TownLayout;
    const glm::vec3 onIsland = L::At(0, {3.0f, 0.0f, -3.0f});
    // The world point is projected to the screen and handed over as a finger position, so the
    // placer has to find the ground again by itself. The 0.1 tolerance below allows for that round
    // trip.
    engine::GameObject* dropped = placer->PlaceAt(glm::vec2(cam->WorldToScreenPoint(onIsland)));
    ASSERT_NE(dropped, nullptr);
    p.s.Frame();
    EXPECT_EQ(pieces(), before + 1);
    EXPECT_NEAR(glm::distance(dropped->transform().position(), onIsland), 0.0f, 0.1f);

    // Where four islands' corners meet there is only water.
    const float corner = L::kIslandHalf + L::kBridgeLength * 0.5f;
    testing_support::LogCapture log;
    EXPECT_EQ(placer->PlaceAt(glm::vec2(cam->WorldToScreenPoint(L::At(0, {corner, 0.0f, corner})))), nullptr);
    EXPECT_TRUE(log.Has("[DebugGarbages] nothing under the finger: nothing placed"));
    p.s.Frame();
    EXPECT_EQ(pieces(), before + 1);

    p.Tap("Button Close");
    EXPECT_TRUE(gc->canVacuum);
    EXPECT_EQ(p.s.world.FindObjectOfType<game::DebugGarbages>(), nullptr);
}

// "Reset ALL Data" tapped in the very frame in which the player, standing on
// a pad, pays its last coins: the reset wins. The payment stops there (one
// line says so), nothing of the old game is saved or counted as bought, and
// the scene comes back as a new game with the pad still for sale.
TEST(DevWindows, ResetAllDataDuringAPaymentStopsItSavesNothingAndStartsANewGame) {
    PlayScene p;
    engine::World& world = p.s.world;
    // The reset builds the scene again, and the fixture's hub has to outlive the old one.
    world.DontDestroyOnLoad(p.s.hub->gameObject());
    // Gives the reload a builder, so that the reset ends in a real play scene.
    world.RegisterScene(1, "Game", [](engine::World& w) { content::BuildPlayScene(w); });
    auto* gc = game::GameController::Instance;
    ASSERT_NE(gc, nullptr);
    gc->tutorialStatus = -1;
    gc->coins = 500;
    game::Unlockeable* pad = nullptr;
    // Keeps the first pad that is visible and not yet bought; later matches are ignored.
    for (auto* u : world.FindObjectsOfType<game::Unlockeable>())
        if (!pad && !u->isHidden && !u->isUnlocked) pad = u;
    ASSERT_NE(pad, nullptr);
    // A copy, because the pad goes away with the old scene and its successor is looked up by this
    // name.
    const std::string name = pad->gameObject().name;
    const int perStep = game::Unlockeable::CoinsPerStep(pad->originalCost);
    // A whole number of steps, so the price comes down exactly to the values checked below. With 5
    // coins a step it starts at 60, the loop stops at 10, and the frame after the console opens
    // leaves 5.
    pad->cost = 12 * perStep;
    world.FindWithTag("Player")->transform().SetPosition(pad->transform().position());
    // Stops with two steps left: one for the frame that opens the console, one for the frame
    // inside Tap. The limit of 120 frames keeps a payment that never starts from hanging the test.
    for (int i = 0; i < 120 && pad->cost > 2 * perStep; ++i) p.s.Frame();
    ASSERT_EQ(pad->cost, 2 * perStep) << "the payment never got going";

    p.Console().Open();
    p.s.Frame();
    ASSERT_EQ(pad->cost, perStep) << "the next frame pays the last coins";
    // Events sent before the tap are not part of the check, so the search starts from this count.
    const size_t eventsBefore = p.s.analytics->events.size();
    testing_support::LogCapture log;
    p.Tap("DebugButton Reset ALL Data");

    EXPECT_EQ(log.Count("[Unlockeable] " + name + ": payment stopped, all data is being reset"), 1);
    for (size_t i = eventsBefore; i < p.s.analytics->events.size(); ++i) {
        const std::string& e = p.s.analytics->events[i];
        EXPECT_TRUE(e.find("Unlockables:") == std::string::npos && e.find("Navigation:Bridge:") == std::string::npos)
            << e;
    }
    std::string save;
    // Having no save file is a pass as well; only a save that still holds a bought pad fails.
    if (game::FileManager::LoadFromFile(game::SaveData::kSaveFileName, save)) {
        EXPECT_EQ(save.find("\"isUnlocked\":true"), std::string::npos) << save;
    }

    // From here everything is looked up again, since gc and pad belong to the scene that was
    // replaced.
    auto* fresh = world.Find(name);
    ASSERT_NE(fresh, nullptr);
    auto* again = fresh->GetComponent<game::Unlockeable>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isUnlocked);
    // Also shows that the price of 12 steps set above did not carry over into the new game.
    EXPECT_EQ(again->cost, again->originalCost);
    ASSERT_NE(game::GameController::Instance, nullptr);
    EXPECT_EQ(game::GameController::Instance->coins, 0);
}
