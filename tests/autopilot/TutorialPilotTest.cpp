// A new game in the real town, played by the autopilot as a new player for
// its first minute and a half: it walks where the guide arrow points, step by
// step, to the end of the tutorial, then looks at the settings window once,
// all with its finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "content/Town.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/ui/UIConfig.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::LogCapture;
using testing_support::SceneFixture;

TEST(TutorialPilot, FollowsTheArrowToTheEndThenOpensAndClosesTheSettingsOnce) {
    SceneFixture s;
    engine::Canvas::SetScreenSize(540, 960);
    LogCapture log;
    content::BuildPlayScene(s.world);
    autopilot::Autopilot pilot;
    game::GameController& gc = *game::GameController::Instance;
    bool sawWindow = false;
    for (int i = 0; i < static_cast<int>(100.0f / SceneFixture::kStep); ++i) {
        pilot.BeforeFrame(s.world);
        s.Frame();
        sawWindow = sawWindow || s.world.FindObjectOfType<game::UIConfig>() != nullptr;
    }
    SCOPED_TRACE(pilot.Summary());
    EXPECT_EQ(gc.tutorialStatus, -1);

    // Every target reached at its own step, in order: the arrow led the way.
    std::vector<std::string> reached;
    for (const std::string& l : log.lines)
        if (l.rfind("[ArrowTarget] Point", 0) == 0) reached.push_back(l);
    ASSERT_GE(reached.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(reached.begin(), reached.begin() + 4),
              (std::vector<std::string>{"[ArrowTarget] Point0 + 0", "[ArrowTarget] Point1 + 1",
                                        "[ArrowTarget] Point2 + 2", "[ArrowTarget] Point3 + 3"}));

    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(pilot.stats().settingsOpened, 1);
    EXPECT_EQ(s.world.FindObjectOfType<game::UIConfig>(), nullptr) << "closed again";
}

}  // namespace
