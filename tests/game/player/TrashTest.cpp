// Trash pieces as the player meets them: the glide to the nozzle while walking,
// the full backpack that stops the vacuum, the body that picks up at once,
// puddles, the developer switch, the material items' flight to the HUD and
// the smell that the vacuum switches off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/Town.h"
#include "content/TrashTemplates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/player/TrashCollaborators.h"
#include "game/player/TrashController.h"
#include "game/player/TrashParticleDestroyer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StandInPlayer.h"
#include "tests/support/TownController.h"

using namespace game;
using content::TrashLook;
using testing_support::SceneFixture;

namespace {

// The character: a body tagged "Player" that walks when told to.
class FakeMover : public testing_support::StandInPlayer, public IPlayerMotion {
public:
    // Standing still is the default. Tests that need a glide switch it on, and tests that leave it
    // off show which pickups work without walking.
    bool moving = false;
    bool IsMoving() const override { return moving; }
};

class FakeVacuum : public engine::Component, public IVacuumMotor {
public:
    // Counts pull calls and not pieces. A single glide raises it on many frames, so tests compare
    // it with zero and never with an exact number.
    int pulls = 0;
    void ActivateVacuum() override { ++pulls; }
};

class Events : public engine::Component {
public:
    std::vector<GameEvents> seen;
    // One entry per collected piece, in order. Puddles leave it empty, and the material test
    // relies on the order to match each item with its type.
    std::vector<TrashType> collected;
    void OnGameEvent(GameEvents e) { seen.push_back(e); }
    void OnTrashCollected(TrashType t) { collected.push_back(t); }
    int Count(GameEvents e) const { return static_cast<int>(std::count(seen.begin(), seen.end(), e)); }
};

// The character at the origin with its reach (radius 2.2) and the nozzle one
// metre ahead of it, the controller of a new game past its tutorial.
struct TrashScene : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    FakeMover* player = nullptr;
    FakeVacuum* vacuum = nullptr;
    engine::GameObject* playerObj = nullptr;
    engine::GameObject* nozzle = nullptr;
    Events* events = nullptr;

    // Measured from the character's origin. A piece at x 0.8, z 1.9 is about 2.06 away and so
    // inside, while the body sphere of radius 0.4 is far from touching it. Shrinking this value
    // would silently leave the side pieces out of reach.
    static constexpr float kReach = 2.2f;

    TrashScene() {
        s.world.BeginBatch();
        playerObj = &s.world.CreateGameObject("Player");
        playerObj->tag = "Player";
        playerObj->AddComponent<engine::Rigidbody>().isKinematic = true;
        playerObj->AddComponent<engine::SphereCollider>(0.4f, true).SetCenter({0.0f, 0.5f, 0.0f});
        player = &playerObj->AddComponent<FakeMover>();
        vacuum = &playerObj->AddComponent<FakeVacuum>();
        // Reach and nozzle are children of the character, so moving playerObj carries both along.
        // The test that walks away and comes back depends on this.
        auto& reach = s.world.CreateGameObject("Reach", &playerObj->transform());
        reach.tag = "Vacuum";
        reach.AddComponent<engine::SphereCollider>(kReach, true);
        nozzle = &s.world.CreateGameObject("Nozzle", &playerObj->transform());
        nozzle->tag = "VacuumPoint";
        nozzle->transform().SetLocalPosition({0.0f, 0.5f, 1.0f});
        gc = &testing_support::SpawnTownController(s.world);
        events = &s.world.CreateGameObject("events").AddComponent<Events>();
        s.hub->ActionGameEvent.Subscribe(events, &Events::OnGameEvent);
        s.hub->ActionTrashCollected.Subscribe(events, &Events::OnTrashCollected);
        s.world.EndBatch();
        s.Frame();
        gc->tutorialStatus = -1;
    }

    // Returns a plain reference, but a collected piece is destroyed. Tests therefore store it in
    // an engine::Ref, which can be asked later whether the piece still exists.
    TrashController& Piece(TrashLook look, glm::vec3 at) {
        return *s.Spawn(content::TrashPiece(look), at).GetComponent<TrashController>();
    }
    // A piece ahead of the character, inside the reach but clear of its body.
    TrashController& Ahead(TrashLook look = TrashLook::Bag, float x = 0.0f) { return Piece(look, {x, 0.0f, 1.9f}); }
    // A piece that is marked for destruction can still be reached through its Ref, so both
    // conditions are needed to call it gone.
    static bool Alive(const engine::Ref<TrashController>& piece) { return piece && !piece->IsDestroying(); }
};

}  // namespace

TEST_F(TrashScene, StandingStillPullsNothingAndWalkingBringsThePieceToTheNozzle) {
    engine::Ref<TrashController> piece = &Ahead();
    s.RunSeconds(1.0f);
    ASSERT_TRUE(Alive(piece));
    // Being in reach and being pulled are separate states: onVacuum is already set while the piece
    // has not moved and the vacuum has not been called.
    EXPECT_TRUE(piece->onVacuum);
    EXPECT_FLOAT_EQ(piece->transform().position().z, 1.9f) << "a normal piece waits for the character to walk";
    EXPECT_EQ(vacuum->pulls, 0);

    player->moving = true;
    // One walking frame is enough to lift the piece to the glide height, switch its gravity off
    // and start it toward the nozzle.
    s.Frame();
    ASSERT_TRUE(Alive(piece));
    EXPECT_FLOAT_EQ(piece->transform().position().y, TrashController::kGlideHeight);
    EXPECT_LT(piece->transform().position().z, 1.9f);
    EXPECT_FALSE(piece->rigidbody->useGravity);
    s.RunSeconds(2.0f);
    EXPECT_FALSE(Alive(piece));
    EXPECT_EQ(gc->trash, 1);
    EXPECT_GT(vacuum->pulls, 0) << "every pulled frame keeps the vacuum running";
}

TEST_F(TrashScene, StoppingMidwayLeavesThePieceWhereItIsUntilTheCharacterWalksAgain) {
    engine::Ref<TrashController> piece = &Ahead();
    player->moving = true;
    // Long enough to start the glide and too short to finish it. One frame without walking then
    // ends the pull, and the piece keeps that exact position for the whole next second.
    s.RunSeconds(0.1f);
    player->moving = false;
    s.Frame();
    glm::vec3 stopped = piece->transform().position();
    EXPECT_FALSE(piece->isMagnet);
    s.RunSeconds(1.0f);
    ASSERT_TRUE(Alive(piece));
    EXPECT_EQ(piece->transform().position(), stopped);
    EXPECT_EQ(piece->transform().localScale(), piece->iniScale) << "the scale springs back while waiting";
    player->moving = true;
    s.RunSeconds(2.0f);
    EXPECT_EQ(gc->trash, 1);
}

TEST_F(TrashScene, TheEightiethPieceFillsTheBagOnceAndThePiecesStillOnTheirWayDrop) {
    // Room for two with three pieces on their way. Two are collected and raise BagFull once
    // between them; the third loses its pull and gets its gravity back.
    gc->trash = gc->maxTrash - 2;
    std::vector<engine::Ref<TrashController>> pieces;
    for (float x : {-0.6f, 0.0f, 0.6f}) pieces.emplace_back(&Ahead(TrashLook::Bag, x));
    player->moving = true;
    s.RunSeconds(3.0f);

    EXPECT_EQ(gc->trash, gc->maxTrash);
    EXPECT_EQ(events->Count(GameEvents::BagFull), 1);
    EXPECT_EQ(player->bagFull, 1);
    int left = 0;
    for (auto& p : pieces) {
        if (!Alive(p)) continue;
        ++left;
        EXPECT_FALSE(p->onVacuum);
        EXPECT_TRUE(p->rigidbody->useGravity) << "a piece left over drops where it is";
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(std::count(events->collected.begin(), events->collected.end(), TrashType::Normal), 2);
}

TEST_F(TrashScene, APieceOnItsWayWhenTheBagFillsDropsShortOfTheNozzleAndWaitsForTheReachToComeBack) {
    engine::Ref<TrashController> piece = &Ahead();
    player->moving = true;
    s.RunSeconds(0.15f);
    ASSERT_TRUE(Alive(piece));
    // Set by hand so that no other piece has to arrive first. The glide must notice the full bag
    // midway, since this piece is already in the air.
    gc->trash = gc->maxTrash;  // filled by other pieces meanwhile
    s.RunSeconds(1.0f);
    ASSERT_TRUE(Alive(piece));
    EXPECT_EQ(gc->trash, gc->maxTrash);
    EXPECT_TRUE(piece->rigidbody->useGravity);
    EXPECT_NEAR(piece->transform().position().y, 0.0f, 1e-3f) << "it fell back to the ground";

    // Emptied at a machine: the piece stays put until the reach touches it afresh.
    gc->trash = 0;
    // The character still counts as walking and the piece still lies within reach, yet nothing
    // happens. Room in the bag does not restart a pull, only a new entry into the reach does.
    s.RunSeconds(1.0f);
    ASSERT_TRUE(Alive(piece));
    EXPECT_FALSE(piece->onVacuum);
    // At z -10 the reach ends at about -7.8, so the piece is outside it. Coming back to the origin
    // makes the fresh entry that starts the glide again.
    playerObj->transform().SetPosition({0.0f, 0.0f, -10.0f});
    s.RunSeconds(0.2f);
    playerObj->transform().SetPosition({0.0f, 0.0f, 0.0f});
    s.RunSeconds(2.0f);
    EXPECT_FALSE(Alive(piece));
    EXPECT_EQ(gc->trash, 1);
}

TEST_F(TrashScene, APieceTouchingTheBodyCountsAtOnceWithoutTheGlide) {
    // Only 0.2 from the centre, so inside the body sphere. The character is standing and the
    // vacuum is never called, which leaves the touch as the sole cause of the pickup. This look
    // counts as ordinary trash, unlike Box, which is the Papel item.
    engine::Ref<TrashController> piece = &Piece(TrashLook::Paper, {0.2f, 0.0f, 0.0f});
    s.Frame();
    s.Frame();
    EXPECT_FALSE(Alive(piece));
    EXPECT_EQ(gc->trash, 1);
    EXPECT_EQ(vacuum->pulls, 0);
}

TEST_F(TrashScene, APuddleShrinksAwayWhereItLiesAndAddsNothing) {
    engine::Ref<TrashController> puddle = &Ahead(TrashLook::Puddle);
    player->moving = true;
    s.RunSeconds(0.4f);
    ASSERT_TRUE(Alive(puddle));
    // At 0.4 seconds the puddle has shrunk to nothing but still exists, and its z has not changed.
    // The object itself goes later, within the 1.2 seconds that follow.
    EXPECT_EQ(puddle->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(puddle->transform().position().z, 1.9f);
    s.RunSeconds(1.2f);
    EXPECT_FALSE(puddle);
    EXPECT_EQ(gc->trash, 0);
    EXPECT_TRUE(events->collected.empty());
}

TEST_F(TrashScene, WithTheDeveloperSwitchOffNoPieceReacts) {
    gc->canVacuum = false;
    // One piece for each way of being picked up: by the glide, by touching the body and as a
    // material item. The switch has to stop all three.
    engine::Ref<TrashController> ahead = &Ahead();
    engine::Ref<TrashController> touching = &Piece(TrashLook::Bag, {0.2f, 0.0f, 0.0f});
    engine::Ref<TrashController> can = &Ahead(TrashLook::Can, 0.8f);
    player->moving = true;
    s.RunSeconds(2.0f);
    EXPECT_TRUE(Alive(ahead) && Alive(touching) && Alive(can));
    EXPECT_FALSE(ahead->onVacuum);
    EXPECT_FALSE(can->isMagnet);
    EXPECT_EQ(gc->trash + gc->metal, 0);
}

TEST_F(TrashScene, AMaterialItemComesToTheStandingCharacterThenFliesToItsHudBox) {
    auto& box = s.world.CreateGameObject("uiMetalCont");
    box.transform().SetPosition({4.0f, 6.0f, 3.0f});
    // Set before the can is spawned, so the target is there when the flight begins. The box sits
    // at height 6, which gives the height check below something to measure.
    gc->uiMetalCont = &box;
    engine::Ref<TrashController> can = &Ahead(TrashLook::Can);
    s.Frame();
    // Unlike a bag, the can is pulled while the character stands still, and its collider is
    // already off after this frame.
    EXPECT_TRUE(can->isMagnet);
    EXPECT_FALSE(can->collider->enabled());

    bool flew = false;
    float highest = 0.0f;
    // Ends when the can is gone, with 600 frames as a limit so that a can that never arrives fails
    // the test and does not hang it. The second Alive() is needed because the frame just run may
    // have removed the can.
    for (int i = 0; i < 600 && Alive(can); ++i) {
        s.Frame();
        if (Alive(can) && can->isDissapearing) {
            flew = true;
            highest = std::max(highest, can->transform().position().y);
            EXPECT_GE(can->transform().localScale().x, can->minScale - 1e-5f);
        }
    }
    EXPECT_FALSE(Alive(can));
    EXPECT_TRUE(flew);
    EXPECT_GT(highest, 4.0f) << "it rose toward the HUD box before it counted";
    EXPECT_EQ(gc->metal, 1);
    EXPECT_EQ(gc->trash, 0) << "materials do not fill the backpack";
    EXPECT_EQ(vacuum->pulls, 0);
}

TEST_F(TrashScene, EachMaterialCountsAsItsOwnItem) {
    struct Case {
        TrashLook look;
        TrashType type;
        float minScale;
    };
    const Case cases[] = {{TrashLook::Can, TrashType::Metal, 0.7f},
                          {TrashLook::Bottle, TrashType::Plastico, 0.9f},
                          {TrashLook::Banana, TrashType::Organico, 0.9f},
                          {TrashLook::Box, TrashType::Papel, 0.7f}};
    for (const Case& c : cases) {
        engine::Ref<TrashController> item = &Ahead(c.look);
        s.Frame();
        EXPECT_EQ(item->GetTrashType(), c.type);
        EXPECT_FLOAT_EQ(item->minScale, c.minScale);
        // Three seconds let each item finish before the next one appears at the same spot. Without
        // the wait the order in the collected list would not have to follow the order of the
        // cases.
        s.RunSeconds(3.0f);
        EXPECT_FALSE(Alive(item)) << ToString(c.type);
    }
    EXPECT_EQ(events->collected,
              (std::vector<TrashType>{TrashType::Metal, TrashType::Plastico, TrashType::Organico, TrashType::Papel}));
    EXPECT_EQ(gc->metal + gc->plastico + gc->organico + gc->papel, 4);
}

TEST_F(TrashScene, AStrongerVacuumGlidesFaster) {
    // Glides one bag for five frames at the given level and returns the distance along z. The
    // window must stay shorter than the whole glide, because the position is read from the piece
    // afterwards.
    auto travelled = [&](int level) {
        gc->levelVacuum = level;
        engine::Ref<TrashController> piece = &Ahead(TrashLook::Bag, 0.0f);
        player->moving = true;
        s.Frame();  // starts, enters the reach
        s.Frame();  // first pulled frame
        float before = piece->transform().position().z;
        for (int i = 0; i < 5; ++i) s.Frame();
        float moved = before - piece->transform().position().z;
        // Removed before it can reach the nozzle, so the next level starts with a single piece at
        // the same place and an unchanged bag.
        engine::Destroy(piece->gameObject());
        s.Frame();
        return moved;
    };
    float weak = travelled(0), start = travelled(5), strong = travelled(10);
    EXPECT_GT(weak, 0.0f);
    EXPECT_LT(weak, start);
    EXPECT_LT(start, strong);
}

TEST_F(TrashScene, TheVacuumSwitchesASmellOffAndRemovesItAfterItsLastParticles) {
    // Two metres ahead and so within the reach of 2.2. The character stands still, which shows
    // that a smell needs no walking to be switched off.
    auto& smell = s.Spawn(content::TrashSmell(), {0.0f, 0.0f, 2.0f});
    engine::Ref<TrashParticleDestroyer> fx = smell.GetComponent<TrashParticleDestroyer>();
    s.Frame();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->ending);
    EXPECT_FALSE(fx->particleSystem->isEmitting());
    s.RunSeconds(0.5f);
    EXPECT_TRUE(fx);
    s.RunSeconds(0.7f);
    EXPECT_FALSE(fx);

    // The second smell lies at the same spot, so the full bag is the only difference. It is
    // watched for 1.5 seconds, longer than the first one needed to disappear.
    gc->trash = gc->maxTrash;
    engine::Ref<TrashParticleDestroyer> kept =
        s.Spawn(content::TrashSmell(), {0.0f, 0.0f, 2.0f}).GetComponent<TrashParticleDestroyer>();
    s.RunSeconds(1.5f);
    EXPECT_TRUE(kept && !kept->ending) << "a full bag leaves the smell alone";
}

// A pile's bare root goes once its pieces have left it (they live on their
// own), or, over a smelly pile, once the smell is gone; the pieces stay.
TEST_F(TrashScene, APileRootGoesWithTheLastThingThatLeavesIt) {
    for (int variant = 0; variant < content::kPileVariants; ++variant) {
        SCOPED_TRACE(variant);
        engine::Ref<engine::GameObject> root =
            &s.Spawn(content::TrashPile(GarbageType::Metal, variant), {20.0f, 0.0f, 0.0f});
        // Counted before the first frame, while the pieces are still children of the root. Once
        // started they leave it, and the same search would find none.
        size_t pieces = root->GetComponentsInChildren<TrashController>().size();
        s.Frame();
        s.Frame();
        EXPECT_EQ(root.IsValid(), variant == 2) << "only the smell keeps a root";
        size_t lying = 0;
        for (TrashController* t : s.world.FindObjectsOfType<TrashController>())
            if (!t->IsDestroying() && glm::distance(t->transform().position(), glm::vec3(20, 0, 0)) < 3.0f) ++lying;
        EXPECT_EQ(lying, pieces) << "the pieces lie where they were";
        // Cleared so that the next variant, which is spawned at the same place, does not count
        // these pieces as its own.
        for (TrashController* t : s.world.FindObjectsOfType<TrashController>()) s.world.Destroy(&t->gameObject());
        s.Frame();
    }
    // The same smelly variant, now inside the reach. At 20 metres its root stayed because no
    // vacuum came near; here the smell is switched off, and the root is still there at 0.2 seconds
    // and gone by 1.4.
    engine::Ref<engine::GameObject> smelly = &s.Spawn(content::TrashPile(GarbageType::Metal, 2), {0.0f, 0.0f, 2.0f});
    s.RunSeconds(0.2f);
    EXPECT_TRUE(smelly) << "the smell is fading";
    s.RunSeconds(1.2f);
    EXPECT_FALSE(smelly) << "gone with its smell";
}
