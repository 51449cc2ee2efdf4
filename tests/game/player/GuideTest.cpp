// The guidance a new player gets: the arrow at the character's feet (shown,
// bobbing, turning, following, gone once a target is reached), the one-time
// hint and its fade at the first touch, and labels that face the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "content/town/Guidance.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/player/DestroyOnCount.h"
#include "game/player/FaceCam.h"
#include "game/player/GuideArrow.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StandInPlayer.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

class Events : public engine::Component {
public:
    std::vector<GameEvents> seen;
    void On(GameEvents e) { seen.push_back(e); }
    // Counts one kind of event, so unrelated game events do not disturb the checks.
    int Count(GameEvents e) const { return static_cast<int>(std::count(seen.begin(), seen.end(), e)); }
};

struct GuideTest : ::testing::Test {
    SceneFixture s;
    engine::Transform* player = nullptr;
    GameController* gc = nullptr;
    GuideArrow* guide = nullptr;
    Events* events = nullptr;

    // Can be called repeatedly within one test, as long as the objects of the last call are
    // destroyed first. Each call makes a new recorder, so its count starts at zero.
    void Make(int tutorialStatus) {
        s.world.BeginBatch();
        player = &s.world.CreateGameObject("Player").AddComponent<testing_support::StandInPlayer>().transform();
        gc = &testing_support::SpawnTownController(s.world);
        guide = s.Spawn(content::GuideArrowHolder()).GetComponent<GuideArrow>();
        events = &s.world.CreateGameObject("Events").AddComponent<Events>();
        s.hub->ActionGameEvent.Subscribe(events, &Events::On);
        s.world.EndBatch();
        // Set after the batch has closed and before the first frame, so the requested step is in
        // place when updates begin.
        gc->tutorialStatus = tutorialStatus;
        s.Frame();
    }
    engine::GameObject& Target(glm::vec3 at) {
        auto& t = s.world.CreateGameObject("Target");
        t.tag = "ArrowTarget";
        t.transform().SetPosition(at);
        // A trigger box 2 units high with its centre raised by 1, so it stands on the ground from
        // y 0 to 2 and reaches 1.5 units to each side.
        t.AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 2.0f, 3.0f), true).SetCenter({0, 1, 0});
        return t;
    }
    engine::GameObject& Arrow() { return *guide->arrow.Get(); }
    glm::vec3 Forward() { return guide->transform().forward(); }
};

TEST_F(GuideTest, TheArrowShowsBobsTowardTheTargetAndFollowsTheCharacter) {
    Make(0);
    EXPECT_FALSE(Arrow().activeSelf()) << "no arrow before a target is named";
    engine::GameObject& target = Target({10, 0, 0});
    s.hub->OnArrowTarget(&target.transform());
    EXPECT_TRUE(Arrow().activeSelf());
    // No frame has run since the target was named, so the turn must happen in the event handler
    // itself.
    EXPECT_NEAR(glm::dot(Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f) << "turned at once";

    // Start values outside the expected range, so the first sample replaces both.
    float lo = 10, hi = -10;
    // Sampling 60 frames in a row catches both ends of the bob, which a single reading could miss.
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        float z = Arrow().transform().localPosition().z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_NEAR(lo, GuideArrow::kArrowPosition.z, 0.05f);
    EXPECT_NEAR(hi, GuideArrow::kBobToZ, 0.05f);
    // The bob runs along z alone; the height stays where it was.
    EXPECT_FLOAT_EQ(Arrow().transform().localPosition().y, GuideArrow::kArrowPosition.y);

    // The character walks on; the holder keeps to its feet and keeps pointing.
    player->SetPosition({0, 0, -10});
    s.Frame();
    s.Frame();
    EXPECT_NEAR(glm::distance(guide->transform().position(), player->position()), 0.0f, 1e-4f);
    // From {0, 0, -10} to the target at {10, 0, 0} the way is {10, 0, 10}, a diagonal. The old
    // direction along x would fail.
    EXPECT_NEAR(glm::dot(Forward(), glm::normalize(glm::vec3(10, 0, 10))), 1.0f, 1e-3f);
}

TEST_F(GuideTest, ReachingATargetEndsItOnceAndOnlyTheWalkingStepMovesTheTutorialOn) {
    struct Case {
        int step;
        int fired;
    };
    // Step 3 is the one expected to raise the event; 0 and 2 stand for other steps and -1 for a
    // finished tutorial.
    for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{-1, 0}}) {
        SCOPED_TRACE(c.step);
        Make(c.step);
        engine::GameObject& target = Target({0, 0, 12});
        auto* volume = target.GetComponent<engine::Collider>();
        s.hub->OnArrowTarget(&target.transform());
        // One frame with the player outside the volume, which begins at z 10.5, so the move below
        // is a real entry.
        s.Frame();
        player->SetPosition({0, 0, 12});
        s.RunSeconds(0.1f);
        EXPECT_FALSE(Arrow().activeSelf());
        EXPECT_FALSE(guide->_lookTarget);
        // Switching the collider off is what makes the second visit below pass unnoticed.
        EXPECT_FALSE(volume->enabled()) << "each target is reached once";
        EXPECT_EQ(events->Count(GameEvents::FireTutoPresentMetalStore), c.fired);

        // Out and in again: nothing more.
        player->SetPosition({0, 0, 0});
        s.RunSeconds(0.1f);
        player->SetPosition({0, 0, 12});
        s.RunSeconds(0.1f);
        EXPECT_EQ(events->Count(GameEvents::FireTutoPresentMetalStore), c.fired);
        if (c.step == 3) { EXPECT_EQ(gc->tutorialStatus, -1) << "the walk to the store ends the tutorial"; }

        // The next round builds its own player, controller, holder and target. Leaving these
        // behind would give two of each.
        s.world.Destroy(&player->gameObject());
        s.world.Destroy(&gc->gameObject());
        s.world.Destroy(&guide->gameObject());
        s.world.Destroy(&target);
        s.Frame();
    }
}

TEST_F(GuideTest, AnyTargetReachedHidesTheArrowAndANewOneRetargetsIt) {
    Make(0);
    engine::GameObject& a = Target({0, 0, 20});
    engine::GameObject& b = Target({20, 0, 0});
    s.hub->OnArrowTarget(&a.transform());
    // Replaces the first target, but its volume stays active and can still be reached.
    s.hub->OnArrowTarget(&b.transform());
    s.Frame();
    EXPECT_NEAR(glm::dot(Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f) << "the newest target wins";
    // Arriving at a target that is no longer pointed at hides the arrow as well.
    player->SetPosition({0, 0, 20});  // a, not the current target
    s.RunSeconds(0.1f);
    EXPECT_FALSE(Arrow().activeSelf());
}

TEST_F(GuideTest, TheMoveHintShowsOnTheFirstCountedRunAndFadesAtAnyTouch) {
    // Fixes the screen so that the press at {900, 1700} lies inside it.
    engine::Canvas::SetScreenSize(1080, 1920);
    // Plays one run: spawns the hint, notes whether it was visible after the first frame,
    // optionally touches the screen, and removes what is left. The three calls below build on each
    // other through the stored count, so their order matters.
    auto hintShown = [&](float runSeconds, bool touch) {
        engine::GameObject& hint = s.Spawn(content::MoveHint());
        engine::Ref<engine::GameObject> ref = &hint;
        s.Frame();
        // The Ref is tested first because the hint may already have destroyed itself, which would
        // leave the plain reference dangling.
        bool shown = ref && hint.transform().GetChild(0)->gameObject().activeSelf();
        if (touch && ref) {
            // A press far from the hint, where the joystick would take it.
            auto& input = s.world.GetSystem<engine::EventSystem>();
            input.PointerDown(0, {900, 1700});
            s.RunSeconds(0.5f);
            EXPECT_TRUE(ref.IsValid()) << "fading, not gone";
            // Makes 1.1 s since the touch, just past the one-second fade.
            s.RunSeconds(0.6f);
            EXPECT_FALSE(ref.IsValid()) << "gone a second after the touch";
            input.PointerUp(0, {900, 1700});
            s.Frame();
        }
        s.RunSeconds(runSeconds);
        if (ref) s.world.Destroy(ref.Get());  // the run ends with the scene
        s.Frame();
        return shown;
    };
    EXPECT_TRUE(hintShown(0.3f, false));
    EXPECT_EQ(engine::SettingsStore::GetInt(content::kMoveHintKey, 0), 0)
        << "a run shorter than half a second does not count";
    // The touch branch alone runs about 1.1 s, so this run passes the half second and is counted
    // without extra time.
    EXPECT_TRUE(hintShown(0.0f, true));
    EXPECT_EQ(engine::SettingsStore::GetInt(content::kMoveHintKey, 0), 1);
    EXPECT_FALSE(hintShown(1.0f, false)) << "never again";
}

TEST_F(GuideTest, AFaceCamLabelLooksTheWayTheCameraLooks) {
    auto& camObj = s.world.CreateGameObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<engine::Camera>();
    // Camera and label are placed so that looking at the camera and looking along with it are
    // different directions; the label must take the second.
    camObj.transform().SetPosition({3, 12, -9});
    camObj.transform().LookAt({0, 0, 0});
    auto& label = s.world.CreateGameObject("Label");
    label.transform().SetPosition({-4, 1, 6});
    label.AddComponent<FaceCam>();
    s.Frame();
    EXPECT_NEAR(glm::dot(label.transform().forward(), camObj.transform().forward()), 1.0f, 1e-4f);
    // Forward alone would allow a roll around the view axis; matching up as well fixes the whole
    // orientation.
    EXPECT_NEAR(glm::dot(label.transform().up(), camObj.transform().up()), 1.0f, 1e-4f);
}

}  // namespace
