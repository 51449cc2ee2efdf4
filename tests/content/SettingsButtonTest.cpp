// The gear on the HUD as the player uses it: a tap opens the settings window
// (one per tap), DONE closes it, and the gear hides with the HUD.
#include <gtest/gtest.h>

#include "content/Town.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/ui/UIConfig.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

struct SettingsButtonTest : ::testing::Test {
    SceneFixture s;
    SettingsButtonTest() {
        engine::Canvas::SetScreenSize(1080, 1920);
        content::BuildPlayScene(s.world);
        s.Frame();
    }
    void Tap(glm::vec2 at) {
        auto& input = s.world.GetSystem<engine::EventSystem>();
        input.PointerDown(1, at);
        input.PointerUp(1, at);
        s.Frame();
    }
    size_t Windows() { return s.world.FindObjectsOfType<game::UIConfig>().size(); }
};

TEST_F(SettingsButtonTest, TheGearOpensTheSettingsWindowAndDoneClosesIt) {
    const glm::vec2 icon = s.world.Find("SettingsButton")
                               ->transform()
                               .Find("Gear")
                               ->gameObject()
                               .GetComponent<engine::RectTransform>()
                               ->screenRect()
                               .center();
    EXPECT_GT(icon.x, 1080 * 0.8f) << "top right";
    EXPECT_GT(icon.y, 1920 * 0.9f);
    Tap(icon);
    ASSERT_EQ(Windows(), 1u);
    game::UIConfig* window = s.world.FindObjectOfType<game::UIConfig>();
    Tap(window->transform()
            .Find("Panel/Done")
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->screenRect()
            .center());
    s.Frame();
    EXPECT_EQ(Windows(), 0u);

    // While the HUD is faded out (an offer, an ad break) the gear is gone too.
    game::GameController::Instance->UIIngame->alpha = 0.0f;
    s.Frame();
    Tap(icon);
    EXPECT_EQ(Windows(), 0u);
}

}  // namespace
