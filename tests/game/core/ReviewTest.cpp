// Asking for a review: once a run at most from a coin machine, after five
// minutes of play in all and twenty seconds in this run; always when an
// unlockable asks; our own rating dialog where there is one to show.
#include <gtest/gtest.h>

#include "content/ui/RatingDialog.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// Runs a spawned controller through simulated time and reads the outcome from the world's
// ReviewPrompt, which holds the launch count, the failure text and the last answer. RateGamePopup
// applies the play-time limits and CallAskRating bypasses them; time is run after each call,
// before the result is checked. Whether a presenter is set decides if the RequestReview routine
// ends by itself or stays open until a star is pressed.
struct ReviewTest : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    engine::ReviewPrompt& prompt = engine::ReviewPrompt::Of(s.world);

    ReviewTest() {
        gc = &testing_support::SpawnTownController(s.world);
        gc->tutorialStatus = -1;
        s.Frame();
    }
};

TEST_F(ReviewTest, ACoinMachineAsksOnceARunAndOnlyAfterEnoughPlay) {
    struct Case {
        int playTime, sessionTime, launches;
    };
    // The first two cases each miss one limit while passing the other: 299 is one short of the
    // total, and a run of exactly 20 is not enough. 300 with 21 passes, so the total limit is
    // inclusive and the run limit is not.
    for (Case c : {Case{299, 100, 0}, Case{1000, 20, 0}, Case{300, 21, 1}}) {
        SCOPED_TRACE(c.playTime);
        // Cleared for each case, or an earlier prompt would block a later one. The last case
        // leaves it set, which the repeat call below relies on.
        gc->hasShownRatePopup = false;
        gc->playTime = c.playTime;
        gc->sessionTime = c.sessionTime;
        prompt.launches = 0;
        gc->RateGamePopup();
        s.RunSeconds(0.2f);
        EXPECT_EQ(prompt.launches, c.launches);
    }
    gc->RateGamePopup();  // asked already in this run
    s.RunSeconds(0.2f);
    EXPECT_EQ(prompt.launches, 1);

    gc->CallAskRating();  // an unlockable asks regardless
    s.RunSeconds(0.2f);
    EXPECT_EQ(prompt.launches, 2);
    EXPECT_FALSE(gc->IsRoutineRunning("RequestReview")) << "headless: the flow ends with no dialog";

    prompt.failRequestsWith = "store unavailable";
    gc->CallAskRating();
    s.RunSeconds(0.2f);
    EXPECT_EQ(prompt.launches, 2) << "a failed request launches nothing";
}

TEST_F(ReviewTest, OurDialogAsksForStarsAndTheAnswerIsLogged) {
    engine::Canvas::SetScreenSize(1080, 1920);
    prompt.SetPresenter(content::ShowRatingDialog);
    LogCapture log;
    gc->CallAskRating();
    s.RunSeconds(0.2f);
    engine::GameObject* dialog = s.world.Find("RatingDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(gc->IsRoutineRunning("RequestReview")) << "waits for the player";
    // Five idle seconds show that the wait has no short timeout.
    s.RunSeconds(5.0f);
    EXPECT_TRUE(gc->IsRoutineRunning("RequestReview"));

    glm::vec2 at = dialog->transform()
                       .Find("Panel/Star4")
                       ->gameObject()
                       .GetComponent<engine::RectTransform>()
                       ->screenRect()
                       .center();
    auto& input = s.world.GetSystem<engine::EventSystem>();
    // Down and up share a pointer id and a point, so they count as one click on the fourth star.
    input.PointerDown(1, at);
    input.PointerUp(1, at);
    s.RunSeconds(0.1f);
    EXPECT_TRUE(log.Has("[Review] rated 4 of 5"));
    EXPECT_EQ(prompt.lastAnswer, 4);
    EXPECT_EQ(s.world.Find("RatingDialog"), nullptr);
    EXPECT_FALSE(gc->IsRoutineRunning("RequestReview"));
}

}  // namespace
