// The townsperson's controller and rig: the parameter names game code sets
// pick the state to pose, the cheer returns to what the parameters ask for,
// and the rig moves the parts without fighting game code over the bag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/character/CharacterAnimator.h"
#include "content/character/CharacterSkeleton.h"
#include "engine/anim/BlendShapes.h"
#include "engine/core/World.h"

using namespace engine;
using content::CharacterRig;
using content::CharacterStates;

namespace {

// Drives a character skeleton through its animator inside a stepped World: a test sets parameters
// by name, advances the world at this fixed step of a sixtieth of a second, then reads the current
// state name or the transforms of the parts. Setting a parameter is not enough by itself, because
// the controller acts on it while the world steps. Most checks use the hero built by the fixture,
// while the state table builds a further character for each row in the same world.
constexpr float kDt = 1.0f / 60.0f;

struct CharacterRigTest : ::testing::Test {
    World world;
    // Members initialise in declaration order and each of these three needs the one before it: the
    // hero lives in the world, the rig is built on the hero, and the animator belongs to the rig.
    GameObject& hero = world.CreateGameObject("Player");
    CharacterRig& rig = content::BuildCharacterSkeleton(hero);
    Animator& anim = *rig.animator;

    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s is 18 steps even if the
        // float division lands just under 18.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
    // The result of Find is dereferenced unchecked, so the path must name an existing part,
    // written from the hero down with slashes.
    Transform& Part(const char* path) { return *hero.transform().Find(path); }
};

}  // namespace

TEST_F(CharacterRigTest, SkeletonHasTheNamedPartsAndASwellingBag) {
    for (const char* p : {"body", "body/head", "body/armL", "body/armR", "body/bag", "legL", "legR"})
        EXPECT_NE(hero.transform().Find(p), nullptr) << p;
    auto* shapes = Part("body/bag").gameObject().GetComponent<BlendShapes>();
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->blendShapeCount(), 1);
    // Head on top at about the figure's height, bag behind the back.
    EXPECT_NEAR(Part("body/head").position().y + content::CharacterDimensions::neckToHeadCentre +
                    content::CharacterDimensions::headRadius,
                1.7f, 0.05f);
    EXPECT_LT(Part("body/bag").position().z, 0.0f);
}

TEST_F(CharacterRigTest, ParametersPickTheState) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        std::string_view state;
    };
    const Case cases[] = {
        {"nothing", [](Animator&) {}, CharacterStates::Idle},
        {"walk", [](Animator& a) { a.SetBool("walk", true); }, CharacterStates::Walk},
        {"a ride wins over walk",
         [](Animator& a) {
             a.SetBool("walk", true);
             a.SetBool("skate", true);
         },
         CharacterStates::Ride},
        {"scooter", [](Animator& a) { a.SetBool("monopatin", true); }, CharacterStates::Ride},
        {"happy dance", [](Animator& a) { a.SetBool("happyIdle", true); }, CharacterStates::Dance},
        {"running man", [](Animator& a) { a.SetBool("danceRunningMan", true); }, CharacterStates::RunningMan},
        {"worker waves", [](Animator& a) { a.SetInteger("state", 3); }, CharacterStates::Wave},
        {"worker carries", [](Animator& a) { a.SetInteger("state", 2); }, CharacterStates::Carry},
        {"worker follows", [](Animator& a) { a.SetInteger("state", 5); }, CharacterStates::Walk},
    };
    for (const Case& c : cases) {
        // A new character per row starts with untouched parameters, so one row's settings cannot
        // leak into the next.
        GameObject& o = world.CreateGameObject(c.what);
        Animator& a = *content::BuildCharacterSkeleton(o).animator;
        c.set(a);
        Run(0.1f);
        EXPECT_EQ(a.currentStateName(), c.state) << c.what;
    }
}

TEST_F(CharacterRigTest, CheerPlaysOnceAndReturnsToWhatTheParametersAsk) {
    anim.SetBool("skate", true);
    Run(0.3f);
    anim.SetTrigger("yeah");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), CharacterStates::Cheer);
    // One step plus 60 is about 1.02 s into the cheer, and 30 more make about 1.52 s, so the
    // cheer's return has to fall between the two checks.
    Run(1.0f);
    EXPECT_EQ(anim.currentStateName(), CharacterStates::Cheer);
    Run(0.5f);
    EXPECT_EQ(anim.currentStateName(), CharacterStates::Ride);

    anim.SetInteger("state", 0);
    // Without the ride there is nothing left to ask for but Idle, which separates this return from
    // the earlier one to Ride.
    anim.SetBool("skate", false);
    anim.SetTrigger("yayB");  // the hired worker's cheer
    Run(0.1f);
    EXPECT_EQ(anim.currentStateName(), CharacterStates::Cheer);
    Run(1.5f);
    EXPECT_EQ(anim.currentStateName(), CharacterStates::Idle);
}

TEST_F(CharacterRigTest, WalkingSwingsTheLegsInTurnAndStandingBringsThemBack) {
    Transform& legL = Part("legL");
    Transform& legR = Part("legR");
    glm::quat restL = legL.localRotation();

    anim.SetBool("walk", true);
    float largest = 0.0f;
    bool mirrored = true;
    for (int i = 0; i < 60; ++i) {
        // The test moves the hero itself, at 4.5 units per second along positive z, which is the
        // motion that groundSpeed is later expected to report as more than 3.5.
        hero.transform().Translate({0.0f, 0.0f, 4.5f * kDt});
        world.Step(kDt);
        float l = legL.localEulerAngles().x, r = legR.localEulerAngles().x;
        // Euler angles may be read back in the range 0 to 360, so a swing of -20 degrees can
        // arrive as 340; wrapping gives -20 again and lets opposite legs cancel.
        auto wrap = [](float d) { return d > 180.0f ? d - 360.0f : d; };
        l = wrap(l), r = wrap(r);
        largest = std::max(largest, std::abs(l));
        // Mirrored legs sum to about zero, such as 25 and -25. The first 21 frames are left out so
        // that the start of the walk does not count.
        if (i > 20 && std::abs(l + r) > 1.0f) mirrored = false;
    }
    EXPECT_GT(largest, 20.0f) << "a full stride at running speed";
    EXPECT_TRUE(mirrored) << "one leg forward while the other goes back";
    EXPECT_GT(rig.groundSpeed(), 3.5f);

    anim.SetBool("walk", false);
    Run(0.5f);
    glm::quat now = legL.localRotation();
    // A quaternion and its negation are the same rotation, hence the absolute value. A dot product
    // of 0.999 allows roughly 5 degrees between the two poses.
    EXPECT_GT(std::abs(glm::dot(now, restL)), 0.999f);
}

TEST_F(CharacterRigTest, RigLeavesTheBagScaleToGameCode) {
    Transform& bag = Part("body/bag");
    bag.SetLocalScale(glm::vec3(3.0f));
    anim.SetBool("danceRunningMan", true);
    Run(0.5f);
    // Exact equality is intended: the scale must come through a posed dance untouched, not merely
    // close.
    EXPECT_EQ(bag.localScale(), glm::vec3(3.0f));
}
