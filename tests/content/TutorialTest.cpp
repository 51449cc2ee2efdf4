// The tutorial in the town as built: a game saved at any step comes back
// showing that step, can still be finished, and keeps what it held; a bad
// step in the save never breaks the start.
#include <gtest/gtest.h>

#include <string>

#include "content/Town.h"
#include "engine/physics/Collider.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/player/GuideArrow.h"
#include "game/ui/UIPopupMessage.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::GameController;
using game::GameEvents;
using testing_support::SceneFixture;

class Events : public engine::Component {
public:
    int completed = 0;
    void On(GameEvents e) { completed += e == GameEvents::TutorialCompleted ? 1 : 0; }
};

struct TutorialTest : ::testing::Test {
    SceneFixture s;
    Events* events = nullptr;

    // A save at `step` with some coins and trash, then the play scene as at a start of the app.
    GameController& StartAt(int step) {
        std::string save = "{\"coins\":123,\"trash\":0,\"tutorialStatus\":" + std::to_string(step) + "}";
        EXPECT_TRUE(engine::DataFolder::WriteTextAtomic("QXDataV3.dat", save));
        events = &s.world.CreateGameObject("Events").AddComponent<Events>();
        s.hub->ActionGameEvent.Subscribe(events, &Events::On);
        content::BuildPlayScene(s.world);
        s.Frame();
        return *GameController::Instance;
    }
    engine::Transform* Point(int i) { return GameController::Instance->TutorialPoints->transform().GetChild(i); }
    game::GuideArrow& Guide() { return *s.world.FindObjectOfType<game::GuideArrow>(); }
    engine::Transform& Player() { return *game::IPlayerController::Instance->PlayerTransform(); }
    // Puts the character on the point; the arrow's holder follows it there.
    void WalkTo(engine::Transform* point) {
        Player().SetPosition(point->position());
        s.RunSeconds(0.2f);
    }
    std::string Messages() {
        std::string all;
        for (auto* p : s.world.FindObjectsOfType<game::UIPopupMessage>()) all += p->textMessage->text() + "|";
        return all;
    }
};

struct ResumeTest : TutorialTest, ::testing::WithParamInterface<int> {};

// Fails while a restarted game leaves its step's point switched off: a save
// at step 3 then never ends the tutorial, and with it the upgrade stand stays shut.
TEST_P(ResumeTest, AGameSavedAtStepOneTwoOrThreeCanStillBeFinished) {
    const int step = GetParam();
    GameController& gc = StartAt(step);
    ASSERT_EQ(gc.tutorialStatus, step);
    EXPECT_TRUE(Point(step)->gameObject().activeInHierarchy()) << "the step's target is in the scene";
    EXPECT_EQ(Guide().target(), Point(step)) << "and the arrow points at it";

    if (gc.tutorialStatus == 1) {
        gc.UnloadTrash(game::TrashType::Normal, -gc.trash);  // the bag emptied at the machine
        EXPECT_EQ(gc.tutorialStatus, 2);
    }
    if (gc.tutorialStatus == 2) {
        s.hub->OnCashChanged(15);
        EXPECT_EQ(gc.tutorialStatus, 3);
    }
    ASSERT_EQ(Guide().target(), Point(3));
    WalkTo(Point(3));
    EXPECT_EQ(gc.tutorialStatus, -1);
    EXPECT_EQ(events->completed, 1) << "completed once";
    std::string save;
    engine::DataFolder::ReadText("QXDataV3.dat", save);
    EXPECT_NE(save.find("\"tutorialStatus\":-1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, ResumeTest, ::testing::Values(1, 2, 3));

// After the tutorial a full bag points the arrow at the coin machine, once
// per full bag the player walks it to, six times in the whole game.
TEST_F(TutorialTest, AFullBagPointsAtTheCoinMachineSixTimesAtMost) {
    GameController& gc = StartAt(-1);
    game::GuideArrow& guide = Guide();
    auto fillTheBag = [&] {
        gc.trash = gc.maxTrash - 1;
        gc.OnTrashCollected(game::TrashType::Normal);
        s.Frame();
    };
    int raised = 0;
    for (int bag = 0; bag < 8; ++bag) {
        fillTheBag();
        if (guide.target() == Point(1)) ++raised;
        if (bag == 0) {
            // A second full bag before the machine is reached names it no second time.
            gc.DebugEmptyTrash();
            fillTheBag();
            EXPECT_EQ(gc.helperCoinMachineCont, 1);
        }
        WalkTo(Point(1));
        EXPECT_EQ(guide.target(), nullptr) << "reached";
        gc.DebugEmptyTrash();
        Player().SetPosition(Point(0)->position());
        s.Frame();
    }
    EXPECT_EQ(raised, 6);
    EXPECT_EQ(gc.helperCoinMachineCont, 6);
}

struct SavedStepTest : TutorialTest, ::testing::WithParamInterface<int> {};

// Every step a save may hold, and some it may not: the start never breaks,
// the coins are kept, and the step shows as the tutorial's table says.
TEST_P(SavedStepTest, EveryStepInASaveStartsAsTheTutorialSays) {
    const int step = GetParam();
    GameController& gc = StartAt(step);
    s.RunSeconds(3.0f);
    EXPECT_EQ(gc.coins, 123) << "nothing lost";
    const std::string messages = Messages();
    switch (step) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
        case 7:
            EXPECT_EQ(gc.tutorialStatus, step);
            EXPECT_EQ(Guide().target(), Point(step));
            EXPECT_TRUE(Point(step)->gameObject().activeInHierarchy());
            break;
        default:
            EXPECT_EQ(gc.tutorialStatus, -1) << "a step with nothing to do, or none at all, completes";
            EXPECT_EQ(Guide().target(), nullptr);
            break;
    }
    EXPECT_EQ(events->completed, step == 4 || step == 6 || step == 8 ? 1 : 0);
    const char* expected = step == 5   ? "Let's find the Toy Machine"
                           : step == 6 ? "Dispose CANS in the TOY MACHINE"
                           : step == 7 ? "ROBOT is READY!\nCollect"
                           : step == 8 ? "More types of garbages"
                                       : nullptr;
    if (expected)
        EXPECT_NE(messages.find(expected), std::string::npos) << messages;
    else
        EXPECT_EQ(messages, "");
}

INSTANTIATE_TEST_SUITE_P(Steps, SavedStepTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 42, -7));

}  // namespace
