// The joystick and the character, played through fingers on the event system
// with the same templates the town uses.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/PlayerTemplate.h"
#include "content/Town.h"
#include "content/audio/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

namespace {

using game::GameController;
using game::Joystick;
using game::PlayerController;
using testing_support::LogCapture;
using testing_support::SceneFixture;

// A hired worker that counts the bags it is handed.
class FakeWorker : public engine::Component, public game::IHiredWorker {
public:
    // Tests set this to false to get a worker that must be passed over.
    bool available = true;
    int bags = 0;
    bool IsAvailable() const override { return available; }
    // Empties the bag as it counts. If the trash stayed at its maximum, the character would still
    // have a full bag to give away.
    void GiveBag() override {
        ++bags;
        if (GameController::Instance) GameController::Instance->trash = 0;
    }
};

struct PlayerScene : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    PlayerController* pc = nullptr;
    Joystick* joy = nullptr;
    engine::GameObject* body = nullptr;

    // Controller, character and joystick are created in one batch, so none of them gets a frame
    // without the others. The tutorial is marked finished after the first frame.
    void SetUp() override {
        s.world.BeginBatch();
        gc = &testing_support::SpawnTownController(s.world);
        body = &s.Spawn(content::PlayerTemplate());
        joy = s.Spawn(content::JoystickTemplate()).GetComponent<Joystick>();
        s.world.EndBatch();
        pc = body->GetComponent<PlayerController>();
        s.Frame();
        gc->tutorialStatus = -1;
    }

    // The helpers below send fingers through the event system, so a test takes the same path as a
    // real touch and never sets the joystick's state directly.
    engine::EventSystem& Input() { return s.world.GetSystem<engine::EventSystem>(); }
    void Down(int id, glm::vec2 at) { Input().PointerDown(id, at); }
    void Move(int id, glm::vec2 at) { Input().PointerMove(id, at); }
    void Up(int id, glm::vec2 at) { Input().PointerUp(id, at); }
    // A finger that lands at `at` and pushes the knob `by` pixels.
    void Hold(glm::vec2 by, glm::vec2 at = {540, 500}) {
        // Finger 0 stays down after the call; the test has to lift it with Up before it can press
        // again.
        Down(0, at);
        Move(0, at + by);
        s.Frame();
    }
    bool Walk() const { return pc->animator->GetBool("walk"); }
    glm::vec3 Where() const { return body->transform().position(); }
    // The footsteps play from an audio source on the joystick's object, not on the character.
    std::vector<engine::AudioClipPtr> Steps() {
        return s.world.GetSystem<engine::AudioSystem>().PlayingClips(*joy->GetComponent<engine::AudioSource>());
    }
};

TEST_F(PlayerScene, TheTemplatesWireTheCharacterAndTheJoystickAsTheGameExpects) {
    EXPECT_EQ(PlayerController::Instance, pc);
    EXPECT_EQ(game::IPlayerController::Instance, pc);
    EXPECT_EQ(Joystick::Instance, joy);
    EXPECT_EQ(body->tag, "Player");
    // Stops here if a bag is missing, because bagSpecial is dereferenced on the next line.
    ASSERT_TRUE(pc->bag() && pc->bagSpecial());
    EXPECT_NE(pc->bagSpecial()->GetComponentInChildren<engine::BlendShapes>(true), nullptr);
    EXPECT_FALSE(pc->particle->activeSelf()) << "the suction effect waits for the vacuum";
    EXPECT_GT(pc->dummyTop()->position().y, 1.7f);
    EXPECT_EQ(pc->GetHatsCount(), content::PlayerCostumeCounts::hats);
    EXPECT_EQ(pc->GetGlassesCount(), content::PlayerCostumeCounts::glasses);
}

TEST_F(PlayerScene, TheCharacterWalksAtOnceButCountsAsMovingOnlyAfterAQuarterSecond) {
    glm::vec3 start = Where();
    Hold({0, 100});
    EXPECT_TRUE(joy->isPressing);
    EXPECT_TRUE(Walk()) << "the walking animation starts with the touch";
    // Together with the next step this brackets the quarter second: about 0.2 s is too short, 0.3
    // s is enough.
    s.RunSeconds(0.2f);
    EXPECT_FALSE(pc->isMoving);
    EXPECT_GT(Where().z, start.z) << "screen up walks toward +z";
    EXPECT_NEAR(Where().x, start.x, 1e-4f);
    s.RunSeconds(0.1f);
    EXPECT_TRUE(pc->isMoving);

    Up(0, {540, 600});
    s.Frame();
    glm::vec3 stop = Where();
    EXPECT_FALSE(pc->isMoving);
    EXPECT_FALSE(Walk());
    // -1 means that no finger holds the joystick.
    EXPECT_EQ(joy->tapId, -1);
    s.RunSeconds(0.5f);
    // Compared exactly, so even a slight drift would fail.
    EXPECT_EQ(Where(), stop) << "no glide after the finger is lifted";
}

TEST_F(PlayerScene, AShortTapNeverCountsAsMovingAndMakesNoFootstep) {
    Hold({100, 0});
    s.RunSeconds(0.2f);
    Up(0, {640, 500});
    s.Frame();
    EXPECT_FALSE(pc->isMoving);
    EXPECT_TRUE(Steps().empty());
    // At 4.5 units a second, 0.2 s covers about 0.9, so 0.5 leaves room for the frame timing.
    EXPECT_GT(Where().x, 0.5f) << "it still walked while the finger was down";
}

// Steady speed over one second of holding, for levels and rides.
TEST_F(PlayerScene, SpeedFollowsTheLevelAndARideAddsOneAndAHalf) {
    struct Case {
        int level;
        int vehicle;
        float speed;
    } cases[] = {{0, 0, 4.5f}, {1, 0, 4.725f}, {5, 0, 5.7433f}, {9, 0, 6.9809f}, {0, 1, 6.0f}, {5, 2, 7.2433f}};
    // The expected speeds equal 4.5 times 1.05 to the power of the level, plus 1.5 on a ride.
    // Level 5 gives 4.5 * 1.2763 = 5.7433, and with a vehicle 7.2433.
    for (const Case& c : cases) {
        gc->levelSpeed = c.level;
        gc->playerVehicle = c.vehicle;
        // Setting playerVehicle alone is not enough; ChangeCostume is what carries the ride over
        // to the character and its extra speed.
        pc->ChangeCostume();
        Hold({0, 400});  // well past the knob's reach
        // Gets past the first moments of the press, so the measured second is steady walking.
        s.RunSeconds(0.3f);
        glm::vec3 from = Where();
        s.RunSeconds(1.0f);
        // The distance covered in one second equals the speed, which checks the real movement; the
        // next line checks the value the joystick holds.
        EXPECT_NEAR(glm::length(Where() - from), c.speed, 0.02f) << "level " << c.level << " vehicle " << c.vehicle;
        EXPECT_NEAR(joy->moveSpeed, c.speed, 1e-3f);
        Up(0, {540, 900});
        s.Frame();
    }
}

TEST_F(PlayerScene, TheKnobStopsAtItsReachAndSpeedDoesNotDependOnHowFarItIsPushed) {
    // A push of 500 pixels in the direction 0.6, 0.8. The knob is held at its reach, while the
    // move keeps the direction at length 1, with screen y becoming world z.
    Hold({300, 400});
    float reach = 0.75f * joy->joystick->rect().width;
    glm::vec3 knob = joy->pad->transform().localPosition();
    EXPECT_NEAR(glm::length(glm::vec2(knob)), reach, 1e-3f);
    EXPECT_NEAR(joy->move.x, 0.6f, 1e-4f);
    EXPECT_NEAR(joy->move.z, 0.8f, 1e-4f);
    EXPECT_EQ(joy->move.y, 0.0f);
    Up(0, {840, 900});
    s.Frame();

    // Just 5 pixels in nearly the same direction, and the move still has length 1, so the walk
    // below has the full 4.5.
    Hold({3, 4});  // a nudge
    EXPECT_NEAR(glm::length(joy->move), 1.0f, 1e-5f);
    s.RunSeconds(0.5f);
    glm::vec3 from = Where();
    s.RunSeconds(1.0f);
    EXPECT_NEAR(glm::length(Where() - from), 4.5f, 0.02f);
}

TEST_F(PlayerScene, ASecondFingerNeitherTakesNorReleasesTheJoystick) {
    Hold({0, 100});
    Down(1, {200, 1200});
    s.Frame();
    // The joystick remembers the finger that pressed first, and presses or lifts with another id
    // leave it alone.
    EXPECT_EQ(joy->tapId, 0);
    Up(1, {200, 1200});
    // Long enough for the character to stop if the lift of finger 1 had been taken for the
    // holder's.
    s.RunSeconds(0.5f);
    EXPECT_TRUE(joy->isPressing);
    EXPECT_TRUE(pc->isMoving);
    Up(0, {540, 600});
    s.Frame();
    EXPECT_FALSE(joy->isPressing);
}

TEST_F(PlayerScene, TheEndOfAnAdBreakFreesTheJoystickForTheNextTouch) {
    Hold({0, 100});
    s.RunSeconds(0.5f);
    // The lift of this finger is lost behind the ad.
    s.hub->OnRVTimerPopupCompleted();
    // Checked without a frame in between, so the release must happen inside the event call.
    EXPECT_EQ(joy->tapId, -1);
    EXPECT_FALSE(joy->isPressing);
    EXPECT_FALSE(pc->isMoving);
    glm::vec3 stop = Where();
    s.RunSeconds(0.3f);
    EXPECT_EQ(Where(), stop) << "the character does not stride on by itself";

    // A new id on purpose: if the joystick still waited for finger 0, it would refuse this press.
    Down(3, {300, 300});
    s.Frame();
    EXPECT_EQ(joy->tapId, 3);
    EXPECT_TRUE(joy->isPressing);
}

TEST_F(PlayerScene, AnInvisibleJoystickStillSteers) {
    gc->configJoystick = false;
    // The setting takes effect through this call. It changes the opacity and leaves the joystick
    // able to receive touches.
    joy->ShowJoystick();
    EXPECT_EQ(joy->canvasJoystick->alpha, 0.0f);
    glm::vec3 start = Where();
    Hold({-100, 0});
    s.RunSeconds(0.5f);
    // Half a second at 4.5 is about 2.25 units, so more than 1 to the left proves real steering.
    EXPECT_LT(Where().x, start.x - 1.0f);
    gc->configJoystick = true;
    joy->ShowJoystick();
    EXPECT_EQ(joy->canvasJoystick->alpha, 1.0f);
}

TEST_F(PlayerScene, FootstepsOnFootWithSoundOnOnly) {
    auto footsteps = content::Sounds::Footsteps();
    Hold({0, 100});
    s.RunSeconds(0.3f);
    auto playing = Steps();
    // Exactly one clip, so steps do not pile up; ASSERT also protects the index below.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0], footsteps[0]);
    float pitch = joy->GetComponent<engine::AudioSource>()->pitch;
    // Only the range is checked, so the test does not depend on one exact pitch.
    EXPECT_GE(pitch, 0.18f);
    EXPECT_LE(pitch, 0.21f);
    Up(0, {540, 600});
    // Lets the last step fade out, since a clip still playing would fail the silent cases below.
    s.RunSeconds(2.0f);

    struct Case {
        bool sound;
        int vehicle;
    } silent[] = {{false, 0}, {true, 1}};
    for (const Case& c : silent) {
        gc->isSoundOn = c.sound;
        gc->playerVehicle = c.vehicle;
        pc->ChangeCostume();
        Hold({0, 100});
        // Looks at every frame, because a short step between two spaced checks could go unnoticed.
        for (int i = 0; i < 60; ++i) {
            s.Frame();
            EXPECT_TRUE(Steps().empty()) << "sound " << c.sound << " vehicle " << c.vehicle;
        }
        Up(0, {540, 600});
        s.Frame();
    }
}

TEST_F(PlayerScene, CostumeShowsExactlyTheChosenPieceOfEverySlot) {
    // Returns the positions of the pieces that are switched on. Comparing with a single index
    // shows both that the chosen piece is on and that the others are off.
    auto shown = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::vector<int> on;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    };
    // The counters are mostly different from one another, so a slot that read its neighbour's
    // value would usually show the wrong piece.
    gc->playerHat = 12;
    gc->playerBag = 2;
    gc->playerGlass = 4;
    gc->playerCloth = 1;
    gc->playerHead = 1;
    gc->playerVehicle = 2;
    pc->ChangeCostume();
    EXPECT_EQ(shown(pc->hatList), std::vector<int>{12});
    EXPECT_EQ(shown(pc->bagList), std::vector<int>{2});
    EXPECT_EQ(shown(pc->glassList), std::vector<int>{4});
    EXPECT_EQ(shown(pc->clothList), std::vector<int>{1});
    EXPECT_EQ(shown(pc->headList), std::vector<int>{1});
    EXPECT_EQ(shown(pc->vehiclesList), std::vector<int>{2});
    EXPECT_EQ(pc->extraSpeed, 1.5f);
    EXPECT_TRUE(pc->animator->GetBool("monopatin"));
    EXPECT_FALSE(pc->animator->GetBool("walk"));

    // A slot value this character has no piece for leaves the slot bare.
    LogCapture log;
    // Past the end of the hat list. The slot goes bare and one log line is written, while the
    // other slots keep valid values and log nothing.
    gc->playerHat = 40;
    gc->playerVehicle = 0;
    pc->ChangeCostume();
    EXPECT_TRUE(shown(pc->hatList).empty());
    EXPECT_EQ(log.lines.size(), 1u);
    // Going back to vehicle 0 must take away the extra speed and the riding pose of the last
    // costume.
    EXPECT_EQ(pc->extraSpeed, 0.0f);
    EXPECT_FALSE(pc->animator->GetBool("monopatin"));
}

TEST_F(PlayerScene, OnARideTheWalkIsLeftAloneAndTheRideStaysOn) {
    gc->playerVehicle = 1;
    pc->ChangeCostume();
    Hold({0, 100});
    s.RunSeconds(0.5f);
    // The walk flag stays off even though the character is moving, so the riding pose is not
    // overridden.
    EXPECT_FALSE(Walk());
    EXPECT_TRUE(pc->animator->GetBool("skate"));
    Up(0, {540, 600});
    s.Frame();
    // Lifting the finger ends the movement but not the ride.
    EXPECT_TRUE(pc->animator->GetBool("skate"));
}

TEST_F(PlayerScene, UnloadingDancesUntilTheCharacterWalks) {
    pc->DisposalDancing();
    EXPECT_TRUE(pc->isDancing);
    bool happy = pc->animator->GetBool("happyIdle"), running = pc->animator->GetBool("danceRunningMan");
    // For two flags, being different means that one is on and the other off.
    EXPECT_NE(happy, running) << "exactly one dance";
    pc->DisposalDancing();
    EXPECT_EQ(pc->animator->GetBool("happyIdle"), happy) << "a dance in progress is not redrawn";
    EXPECT_EQ(pc->animator->GetBool("danceRunningMan"), running);

    Hold({0, 100});
    // The one frame inside Hold is enough to end the dance.
    EXPECT_FALSE(pc->isDancing);
    EXPECT_FALSE(pc->animator->GetBool("happyIdle"));
    EXPECT_FALSE(pc->animator->GetBool("danceRunningMan"));
    Up(0, {540, 600});
    s.Frame();

    // With one chance in three, 600 draws give about 200 with a standard deviation near 11.5. The
    // limits lie 60 away, over five deviations, so chance rarely fails the test, while an even
    // split near 300 would.
    int happyCount = 0;
    for (int i = 0; i < 600; ++i) {
        pc->DisposalDancing();
        happyCount += pc->animator->GetBool("happyIdle") ? 1 : 0;
        // Needed between draws, because a dance in progress is kept and would repeat the same
        // result.
        pc->StopDancing();
    }
    EXPECT_GT(happyCount, 140) << "one draw in three is the happy idle";
    EXPECT_LT(happyCount, 260);
}

TEST_F(PlayerScene, EffectsOfAFullBagAndAnUpgrade) {
    // The count is static and may already be above zero, so the check uses the difference.
    int medium = engine::Haptics::Count(engine::HapticKind::Medium);
    pc->BagGetsFull();
    EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::Medium), medium + 1);
    EXPECT_TRUE(pc->fxBagFull->isPlaying());
    pc->CharacterUpgrade();
    EXPECT_TRUE(pc->animator->IsTriggerSet("yeah"));
    EXPECT_TRUE(pc->fxUpgraded->isPlaying());
}

TEST_F(PlayerScene, StandingStillWithAFullBagHandsItToAFreeWorker) {
    auto& busy = s.world.CreateGameObject("Busy").AddComponent<FakeWorker>();
    busy.available = false;
    auto& free = s.world.CreateGameObject("Free").AddComponent<FakeWorker>();
    // The busy worker is added first, so it has to be skipped to reach the free one.
    pc->AddWorker(busy);
    pc->AddWorker(free);
    // Adding the same worker twice must not hand it two bags.
    pc->AddWorker(free);

    Hold({0, 100});
    s.RunSeconds(0.5f);
    // Filled while the finger is still down, so a full bag and standing still come one after the
    // other.
    gc->trash = gc->maxTrash;
    s.RunSeconds(0.5f);
    EXPECT_EQ(free.bags, 0) << "not while walking";
    Up(0, {540, 600});
    s.Frame();
    s.Frame();
    EXPECT_EQ(free.bags, 1);
    EXPECT_EQ(busy.bags, 0);
    s.RunSeconds(0.5f);
    // GiveBag has set the trash to 0, so more time standing still hands over nothing.
    EXPECT_EQ(free.bags, 1) << "the bag is no longer full";
}

TEST_F(PlayerScene, ASecondCharacterOrJoystickLeavesTheFirstInCharge) {
    auto& otherBody = s.Spawn(content::PlayerTemplate());
    auto& otherJoy = s.Spawn(content::JoystickTemplate());
    s.Frame();
    EXPECT_EQ(PlayerController::Instance, pc);
    EXPECT_EQ(Joystick::Instance, joy);
    // The press falls where both joysticks could take it; the first one does, and the second keeps
    // its empty tapId.
    Hold({0, 100});
    EXPECT_EQ(joy->tapId, 0);
    EXPECT_EQ(otherJoy.GetComponent<Joystick>()->tapId, -1);
    (void)otherBody;
}

}  // namespace

// Two fingers on the street (the mouse and the steering keys, or two thumbs):
// only the one holding the joystick steers, so lifting the other leaves the
// character going where the holder points. A press, one jump and a finger
// held still steers, whether the jump comes in the press's frame or later.
TEST_F(PlayerScene, OnlyTheHoldingFingerSteersAndOneJumpIsEnough) {
    Down(99, {540, 500});  // the keys press first
    Move(99, {540, 600});  // and push up
    s.Frame();
    Down(0, {300, 300});  // the mouse joins and drags right
    Move(0, {500, 300});
    s.Frame();
    EXPECT_NEAR(joy->move.z, 1.0f, 1e-4f) << "the mouse, which does not hold the joystick, steered";
    Up(0, {500, 300});
    s.RunSeconds(0.3f);
    EXPECT_TRUE(joy->isPressing);
    EXPECT_NEAR(joy->move.z, 1.0f, 1e-4f);
    Up(99, {540, 600});
    s.Frame();
    // The release of the holding finger is what ends the press, although another finger was lifted
    // earlier.
    EXPECT_FALSE(joy->isPressing);

    Down(0, {540, 500});
    // A whole frame passes with the finger still, so the jump arrives separately from the press.
    s.Frame();
    Move(0, {640, 500});  // one jump a frame later, then nothing
    // Read after the jump is sent but before a frame runs, so all the walking it causes is
    // measured.
    glm::vec3 from = Where();
    s.RunSeconds(0.5f);
    EXPECT_GT(Where().x - from.x, 1.0f) << "a press and one jump did not steer";
}

// The window grows while the finger holds the joystick: the base goes back
// under the finger, so the push keeps its direction and size.
TEST_F(PlayerScene, AResizeUnderTheFingerKeepsItsPush) {
    engine::Canvas::SetScreenSize(540, 960);
    // The finger lands at x 270, the middle of a 540 pixel screen.
    Hold({0, 40}, {270, 300});
    EXPECT_NEAR(joy->move.z, 1.0f, 1e-4f);
    // Wider: the layout moves the centred base 130 px right on the screen.
    engine::Canvas::SetScreenSize(800, 960);
    s.Frame();
    // The new centre is at x 400. A base left there would read this finger as 130 pixels to the
    // left and steer sideways, instead of straight up.
    Move(0, {270, 345});  // the finger pushes on, a little further up
    s.Frame();
    EXPECT_NEAR(joy->move.z, 1.0f, 1e-3f);
    EXPECT_NEAR(joy->move.x, 0.0f, 1e-3f);
    // The screen size is static, so it is set back for the tests that follow.
    engine::Canvas::SetScreenSize(1080, 1920);
}

// A bag at the top capacity grows to what reads on the character: about two
// and a quarter times its empty size, not the cargo's five.
TEST_F(PlayerScene, AFullBagAtTheTopLevelStaysASizeThatReads) {
    engine::GameObject* bag = pc->bagObject.Get();
    ASSERT_NE(bag, nullptr);
    s.Frame();
    // Dividing by the character's own scale leaves the size of the bag relative to the body.
    const float empty = bag->transform().lossyScale().x / body->transform().lossyScale().x;
    bag->transform().SetLocalScale(glm::vec3(5.0f));  // what the cargo gives a bag of 240 and more
    // The limit is applied during a frame, so the raw scale written above must not be measured
    // before one has run.
    s.Frame();
    const float full = bag->transform().lossyScale().x / body->transform().lossyScale().x;
    EXPECT_GT(full / empty, 1.8f) << "a full bag still looks fuller";
    EXPECT_LT(full / empty, 2.5f) << "the bag grew " << full / empty << " times its empty size";
}
