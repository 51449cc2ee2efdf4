// Tweens drive every slide and bounce of the game and many of its state
// changes hang on their completion callbacks, so these tests pin timing,
// loops, callback order and what happens when a tween's object goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from the curve definitions.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

// Each test gets its own world with one object in it. The order of the members matters: obj is
// initialised from world, so world has to be declared first.
struct TweenTest : ::testing::Test {
    World world;
    GameObject& obj = world.CreateGameObject("obj");
    std::vector<std::string> calls;

    // Steps of a quarter second add up exactly, so frame counts are unambiguous.
    void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    float ScaleX() const { return obj.transform().localScale().x; }
    // Compares directions rather than angles, because 350 and -10 degrees, or a quaternion and its
    // negative, are the same facing. Yaw 0 looks along +z and yaw 90 along +x, hence the sine on x
    // and the cosine on z.
    void ExpectFacingYaw(float degrees) const {
        glm::vec3 f = obj.transform().forward();
        float r = glm::radians(degrees);
        EXPECT_NEAR(f.x, std::sin(r), 1e-5f);
        EXPECT_NEAR(f.y, 0.0f, 1e-5f);
        EXPECT_NEAR(f.z, std::cos(r), 1e-5f);
    }
    Tween::Callback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

}  // namespace

TEST(Ease, EndsArePinnedAndMidpointsMatchTheCurves) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly and only the midpoint gets a tolerance: a tween that
        // finished at 0.9999999 of its way would leave objects slightly off their end values.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Outside the tween's life the curve holds its ends.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OutBackOvershootsByTenPercent) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST_F(TweenTest, FollowsItsEaseAndLandsExactlyOnTheEndValue) {
    Tween::Scale(obj, 3.0f, 1.0f).SetEase(Ease::InQuad).OnComplete(Note("complete"));
    // Two frames are half of the second, where InQuad gives 0.25, so the scale has gone a quarter
    // of the way from 1 to 3 and stands at 1.5.
    Run(2);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f + 2.0f * 0.25f);
    Run(2);
    EXPECT_EQ(obj.transform().localScale(), glm::vec3(3.0f));
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    Run(4);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Tween::IsTweening(obj));
}

TEST_F(TweenTest, OvershootingEaseStillEndsExactlyAtOddFrameSteps) {
    obj.transform().SetLocalPosition({0.3072f, 0.77f, 0.9f});
    Tween::LocalMoveZ(obj, 1.5f, 0.8f).SetEase(Ease::OutElastic);
    // 1/60 s steps do not add up to 0.8 exactly: the last frame must still land on 1.5.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(0.3072f, 0.77f, 1.5f));
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartValueIsReadWhenTheDelayEnds) {
    Tween::Scale(obj, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    Run(1);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_TRUE(calls.empty());
    // Whatever moves the object during the delay is where the tween starts from.
    obj.transform().SetLocalScale(glm::vec3(0.0f));
    // The second frame uses up the delay exactly. The tween starts in that frame with no time run
    // yet, so the scale is still the 0 it has just read.
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_EQ(ScaleX(), 0.0f);
    // Halfway from 0 to 2 is 1; a start value taken when the tween was made would give 1.5 here.
    Run(2);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    Run(2);
    EXPECT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, EndlessYoyoGoesThereAndBackAndNeverCompletes) {
    int steps = 0;
    Tween::Scale(obj, 2.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Note("complete"));
    const float expected[] = {1.5f, 2.0f, 1.5f, 1.0f, 1.5f, 2.0f};
    for (float x : expected) {
        Run(1);
        EXPECT_FLOAT_EQ(ScaleX(), x);
    }
    // With the 6 frames above this makes 404, and a loop of 0.5 s takes 2, so 202 loops have
    // ended. Each leg of the yoyo counts as a loop of its own.
    Run(398);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(steps, 202);
    EXPECT_TRUE(Tween::IsTweening(obj));
}

TEST_F(TweenTest, FiniteLoopsEndWhereTheirLoopTypeSays) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 2.0f},
        {LoopType::Yoyo, 2, 1.0f},  // there and back
        {LoopType::Yoyo, 3, 2.0f},
        {LoopType::Incremental, 3, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        obj.transform().SetLocalScale(glm::vec3(1.0f));
        int completes = 0;
        Tween::Scale(obj, 2.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // A loop lasts two frames. Restart ends on 2 whatever the count, an even yoyo ends where
        // it began, and Incremental adds the step of 1 each time: 1 to 2, 3 and then 4.
        Run(c.loops * 2);
        EXPECT_EQ(ScaleX(), c.end);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    Tween::Value(0.0f, 1.0f, 0.5f, [this](float) { calls.push_back("value"); })
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Four frames play both loops; the fifth would show a callback that came after the kill. Start
    // fires once although there are two loops, while complete waits for the last one.
    Run(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "value", "update",  // 0.25
                                               "value", "update", "step",   // 0.5: first loop done
                                               "value", "update",           // 0.75
                                               "value", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ValueDrainsToTheEndValue) {
    std::vector<int> shown;
    bool hidden = false;
    Tween::Value(12.0f, 0.0f, 0.7f, [&](float v) { shown.push_back(static_cast<int>(v)); })
        .SetEase(Ease::Linear)
        .OnComplete([&] { hidden = true; });
    // Two frames are 0.5 s, short of 0.7; the third reaches 0.75 and is held at the end. The
    // values are about 7.7, 3.4 and 0, which the cast cuts to 7, 3 and 0.
    Run(2);
    EXPECT_FALSE(hidden);
    Run(1);
    EXPECT_TRUE(hidden);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(shown.back(), 0);
}

TEST_F(TweenTest, KillCancelsEveryTweenOfItsTargetOnly) {
    GameObject& other = world.CreateGameObject("other");
    Tween::Scale(obj, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Tween::LocalMoveY(obj, 5.0f, 1.0f).SetDelay(1.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    Tween::Scale(other, 2.0f, 1.0f);
    Run(2);
    // The count takes in the move that is still waiting out its delay, not just the scale that is
    // running.
    EXPECT_EQ(Tween::Kill(obj), 2);
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_TRUE(Tween::IsTweening(other));
    Run(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);  // stays where it was stopped
    EXPECT_EQ(obj.transform().localPosition().y, 0.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    EXPECT_EQ(other.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndReportsIt) {
    Tween::Scale(obj, 2.0f, 1.0f).SetDelay(5.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    Run(1);
    // The transform finds a tween that was made for its game object. The tween is still in its
    // delay, yet start is reported before complete.
    Tween::Kill(obj.transform(), true);
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, KillInsideItsOwnCallbackStopsIt) {
    int updates = 0;
    Tween::Scale(obj, 2.0f, 1.0f)
        .OnUpdate([&] {
            // The kill comes from inside the system's own walk over its tweens. Eight frames would
            // give four updates, and the count stopping at 2 shows that this one got no further
            // turn.
            if (++updates == 2) Tween::Kill(obj);
        })
        .OnComplete(Note("complete"));
    Run(8);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    Tween::Scale(obj, 2.0f, 1.0f).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(1);
    Destroy(obj);
    // Drops the update of the first frame and whatever the destroy itself may have reported, so
    // the check covers only the frames that follow.
    calls.clear();
    Run(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenDiesWithItsLinkedComponentAtTheMomentItsObjectIsDestroyed) {
    struct Label : Component {
        float shown = -1.0f;
    };
    GameObject& hud = world.CreateGameObject("hud");
    Label& label = hud.AddComponent<Label>();
    int updates = 0;
    // Made first, so it runs first in the walk: the destroy comes in the middle of a frame.
    Tween::Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { Destroy(hud); });
    // A value tween has no object of its own, so the link is what ties its life to the label that
    // its callback writes to.
    Tween::Value(10.0f, 0.0f, 1.0f, [&](float v) {
        label.shown = v;  // would touch freed memory once the frame is over
        ++updates;
    }).SetLink(label);
    Run(1);
    EXPECT_EQ(updates, 1);
    // The next frame brings the first tween to 0.5 s, and its callback destroys hud before the
    // second tween has its turn. A link checked only between frames would let the count reach 2.
    Run(4);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject& ui = world.CreateGameObject("ui");
    Tween::Scale(obj, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(ui, 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true).OnComplete(Note("ui done"));
    // The time scale is global and outlives this world, so it must go back to 1 before the test
    // ends or later tests would run frozen.
    Time::timeScale = 0.0f;
    Run(2);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(ui.transform().localScale().x, 1.5f);
    Run(2);
    EXPECT_EQ(calls, std::vector<std::string>{"ui done"});
    Time::timeScale = 1.0f;
    // One running frame gives 1.25: the second spent frozen is not caught up.
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
}

TEST_F(TweenTest, TweenMadeInACompletionStartsOnTheNextFrame) {
    // A door that opens, waits and half-closes, as the coin machine's doors do.
    obj.transform().SetLocalPosition({0.0f, 0.86f, 0.0f});
    Tween::LocalMoveY(obj, 1.5f, 0.5f).OnComplete([&] {
        Tween::LocalMoveY(obj, 1.3f, 0.25f).SetDelay(0.5f).OnComplete(Note("closed"));
    });
    Run(2);
    EXPECT_EQ(obj.transform().localPosition().y, 1.5f);
    Run(2);  // the delay is counted from the frame after the first one completed
    EXPECT_EQ(obj.transform().localPosition().y, 1.5f);
    // Two frames of delay and one of movement make three. Had the tween also been given time in
    // the frame that created it, the door would have closed one frame earlier.
    Run(1);
    EXPECT_EQ(obj.transform().localPosition().y, 1.3f);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(TweenTest, AbsoluteRotationTakesTheShortWayRelativeTurnsTheFullAngle) {
    Transform& t = obj.transform();
    t.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    Tween::LocalRotate(obj, {0.0f, 30.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Run(2);
    ExpectFacingYaw(10.0f);  // 350 to 30 is 40 degrees the short way: halfway is 10
    Run(2);
    ExpectFacingYaw(30.0f);

    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // A full turn ends on the orientation it began with, so the short way would not move at all.
    // Relative turning goes by angle, which gives 90 degrees after a quarter of the time.
    Tween::LocalRotate(obj, {0.0f, 360.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetRelative();
    Run(1);
    ExpectFacingYaw(90.0f);
    Run(1);
    ExpectFacingYaw(180.0f);
    Run(2);
    ExpectFacingYaw(0.0f);
}

TEST_F(TweenTest, RefReadsEmptyOnceTheTweenEnds) {
    TweenRef pulse = Tween::Scale(obj, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    TweenRef once = Tween::Scale(world.CreateGameObject("b"), 2.0f, 0.5f);
    Run(3);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(once.IsActive());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FALSE(Tween::IsTweening(obj));
    Run(1);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ColorTweenOfAnOwnerEndsWithIt) {
    struct Image : Component {
        glm::vec4 color{1.0f};
    };
    Image& image = obj.AddComponent<Image>();
    Tween::Color(
        image, [&] { return image.color; }, [&](const glm::vec4& c) { image.color = c; },
        glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    Run(1);
    EXPECT_FLOAT_EQ(image.color.y, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(image));
    EXPECT_FALSE(Tween::IsTweening(obj));  // a component target is its own
    // Only the component goes, and obj lives on. The getter and the setter both hold the image by
    // reference, so the tween must not call them again.
    Destroy(&image);
    Run(1);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0u);
}
