// The developer windows as the developer meets them: opened from the console's
// buttons in the play scene and worked by touch.
#include <gtest/gtest.h>

#include <string>

#include "content/Town.h"
#include "engine/core/GameObject.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/devtools/ParamsDebugger.h"
#include "game/player/PlayerController.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/SceneFixture.h"

namespace {

struct PlayScene {
    testing_support::SceneFixture s;
    PlayScene() {
        engine::Canvas::SetScreenSize(1080, 1920);
        content::BuildPlayScene(s.world);
        s.Frame();
    }
    engine::DebugConsole& Console() { return s.world.GetSystem<engine::DebugConsole>(); }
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
    gc->levelSpeed = 10;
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
    gc->playerHat = 0;
    p.Console().Press("Character Customization");
    p.s.Frame();
    p.Tap("Button Hat <");
    EXPECT_EQ(gc->playerHat, player->GetHatsCount() - 1);
    p.Tap("Button Done");

    p.Console().Press("General Settings");
    p.s.Frame();
    p.Tap("Button HUD");
    EXPECT_EQ(engine::SettingsStore::GetInt("showUI", 1), 0);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(gc->UIIngame->transform()), 0.0f);
    p.Tap("Button HUD");
    EXPECT_GT(engine::CanvasGroup::AlphaAt(gc->UIIngame->transform()), 0.0f);
}
