// The animation controller: parameters by name and type, triggers consumed by
// the one transition that uses them, transitions on conditions and exit
// times, cross-fades, and the blend-shape weights the renderer reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Builds small state machines in code, steps a World at this fixed rate and checks which state the
// animator is in, how far into it, and with what weight it is played. Parameters and states are
// declared first, then transitions that refer to them by name, and a change made between steps
// takes effect in the next step. Log output is captured for the whole of each test, so misuse is
// checked by counting warnings. The blend-shape test shares the fixture but uses no animator
// state.
constexpr float kDt = 1.0f / 60.0f;

struct AnimTest : ::testing::Test {
    World world;
    GameObject& obj = world.CreateGameObject("hero");
    Animator& anim = obj.AddComponent<Animator>();
    std::vector<std::string> warnings;
    int sink = -1;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The sink keeps anything that is not Info. Emplacing the view copies its text into an
        // owned string, so the later checks do not depend on the logger's buffer.
        sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }
    void Run(float seconds) {
        // Rounds to whole frames: 0.45 s becomes 27 steps and 0.1 s becomes 6.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
    // Idle <-> Cheer on the trigger "yeah"; the cheer plays once (0.5 s) and returns.
    void CheerMachine() {
        // The trigger is declared ahead of the transition that tests it, because a transition on
        // an undeclared parameter is dropped.
        anim.AddTrigger("yeah");
        anim.AddState({"Idle", 1.0f, true});
        anim.AddState({"Cheer", 0.5f, false});
        // An empty source name lets the transition start from whichever state is current. Together
        // with canTransitionToSelf this allows a cheer to interrupt a cheer.
        AnimatorTransition toCheer{"", "Cheer", {{"yeah", AnimatorConditionMode::If, 0}}, 0.1f};
        toCheer.canTransitionToSelf = true;
        anim.AddTransition(toCheer);
        anim.AddTransition({"Cheer", "Idle", {}, 0.1f});  // no conditions: waits for the end
    }
};

}  // namespace

TEST_F(AnimTest, ParametersKeepTheirTypeAndBadNamesWarnOnce) {
    anim.AddBool("walk");
    anim.AddInteger("state", 4);
    anim.AddFloat("speed", 1.5f);
    EXPECT_EQ(anim.GetInteger("state"), 4);
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 1.5f);

    anim.SetBool("walk", true);
    anim.SetInteger("state", 3);
    EXPECT_TRUE(anim.GetBool("walk"));
    EXPECT_EQ(anim.GetInteger("state"), 3);

    // A misspelt name or the wrong type changes nothing and reads as zero.
    anim.SetBool("wlak", true);
    // The repeated misspelling must add no second warning. The two expected below are one for
    // "wlak" and one for using "walk" as an integer, and the reads that follow add none.
    anim.SetBool("wlak", true);
    anim.SetInteger("walk", 7);
    EXPECT_FALSE(anim.GetBool("wlak"));
    EXPECT_TRUE(anim.GetBool("walk"));
    EXPECT_EQ(anim.GetInteger("walk"), 0);
    EXPECT_EQ(warnings.size(), 2u) << "one warning per bad name";
}

TEST_F(AnimTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    CheerMachine();
    int cheers = 0;
    std::string last;
    anim.SetTrigger("yeah");
    for (int i = 0; i < 120; ++i) {
        world.Step(kDt);
        std::string now(anim.currentStateName());
        // Counts entries into Cheer, not frames spent there: a half-second cheer covers about 30
        // frames but adds one.
        if (now == "Cheer" && last != "Cheer") ++cheers;
        last = now;
        if (i == 0) { EXPECT_FALSE(anim.IsTriggerSet("yeah")) << "consumed by the transition it fired"; }
    }
    EXPECT_EQ(cheers, 1);
    EXPECT_EQ(anim.currentStateName(), "Idle") << "the cheer ran to its end and returned";

    // A second trigger during a cheer restarts it rather than queueing a second one.
    anim.SetTrigger("yeah");
    Run(0.25f);
    // About 15 frames into the cheer, the new trigger must send its time back to the start; under
    // 0.05 s means fewer than three frames have passed since.
    anim.SetTrigger("yeah");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "Cheer");
    EXPECT_LT(anim.currentStateTime(), 0.05f);
    EXPECT_FALSE(anim.IsTriggerSet("yeah"));
}

TEST_F(AnimTest, TriggerWaitsForAStateThatUsesItUnlessReset) {
    anim.AddTrigger("jump");
    // The first state added is the one the animator starts in, so it begins in Sit without a call
    // to Play.
    anim.AddState({"Sit", 1.0f, true});
    anim.AddState({"Stand", 1.0f, true});
    anim.AddState({"Jump", 1.0f, true});
    anim.AddTransition({"Stand", "Jump", {{"jump", AnimatorConditionMode::If, 0}}, 0.0f});

    anim.SetTrigger("jump");
    Run(0.5f);
    EXPECT_EQ(anim.currentStateName(), "Sit");
    EXPECT_TRUE(anim.IsTriggerSet("jump")) << "no transition from Sit tests it, so it stays set";

    // Play changes the state but leaves the pending trigger set, so a single step is enough to
    // carry Stand on to Jump.
    anim.Play("Stand");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "Jump");

    anim.Play("Stand");
    anim.SetTrigger("jump");
    anim.ResetTrigger("jump");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "Stand");
}

TEST_F(AnimTest, ConditionsDecideTheTransition) {
    // A row gives the parameter's starting value and the one condition tested against it. The
    // threshold plays no part in the If and IfNot rows, and a Greater test of 3 against 3 fails
    // because the comparison is strict.
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;
        bool taken;
    };
    const Case cases[] = {
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 5, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 5, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 3, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Less, 3, 2, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.6f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.6f, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        GameObject& o = world.CreateGameObject("case" + std::to_string(n++));
        Animator& a = o.AddComponent<Animator>();
        // The value goes in as the parameter's default, so the condition is judged on the first
        // step without a Set call.
        switch (c.type) {
            case AnimatorParameterType::Bool: a.AddBool("p", c.value != 0); break;
            case AnimatorParameterType::Int: a.AddInteger("p", static_cast<int>(c.value)); break;
            default: a.AddFloat("p", c.value); break;
        }
        a.AddState({"A", 1.0f, true});
        a.AddState({"B", 1.0f, true});
        a.AddTransition({"A", "B", {{"p", c.mode, c.threshold}}, 0.0f});
        world.Step(kDt);
        // The counter has already moved on when the object was named, so n - 1 is the row being
        // reported.
        EXPECT_EQ(a.currentStateName(), c.taken ? "B" : "A") << "case " << n - 1;
    }
}

TEST_F(AnimTest, ParameterSetInUpdateIsPlayedBeforeLateUpdate) {
    // The contract pose code relies on: Update sets, LateUpdate sees the new state.
    struct Driver : Component {
        Animator* a = nullptr;
        std::string seenInLate;
        void Update() override { a->SetBool("walk", true); }
        void LateUpdate() override { seenInLate = std::string(a->currentStateName()); }
    };
    anim.AddBool("walk");
    anim.AddState({"Idle", 1.0f, true});
    anim.AddState({"Walk", 1.0f, true});
    anim.AddTransition({"Idle", "Walk", {{"walk", AnimatorConditionMode::If, 0}}, 0.2f});
    auto& d = world.CreateGameObject("driver").AddComponent<Driver>();
    // Update dereferences this pointer, so it must be filled in before the first step.
    d.a = &anim;
    world.Step(kDt);
    EXPECT_EQ(d.seenInLate, "Walk");
}

TEST_F(AnimTest, CrossFadeShiftsTheWeightAndClipsShareIt) {
    std::vector<float> idleWeights, walkWeights;
    anim.AddBool("walk");
    // The callbacks write to local vectors by reference, so the animator may be stepped only while
    // those vectors exist.
    anim.AddState({"Idle", 1.0f, true, 1.0f, [&](const AnimatorStateInfo&, float w) { idleWeights.push_back(w); }});
    anim.AddState({"Walk", 1.0f, true, 1.0f, [&](const AnimatorStateInfo&, float w) { walkWeights.push_back(w); }});
    anim.AddTransition({"Idle", "Walk", {{"walk", AnimatorConditionMode::If, 0}}, 0.25f});
    world.Step(kDt);
    // Dropping the weight from the frame before the fade makes both vectors start at the same
    // frame, so equal indices can be added.
    idleWeights.clear();

    anim.SetBool("walk", true);
    world.Step(kDt);
    EXPECT_TRUE(anim.isInTransition());
    EXPECT_EQ(anim.previousStateName(), "Idle");
    // Half of the 0.25 s fade gives a weight near 0.5. The tolerance of 0.05 stands for 0.0125 s,
    // which is less than one frame.
    Run(0.125f);
    EXPECT_NEAR(anim.crossFadeWeight(), 0.5f, 0.05f);
    // Equal sizes show that both clips were played on each frame of the fade, and the assertion
    // keeps the loop below within bounds.
    ASSERT_EQ(idleWeights.size(), walkWeights.size());
    for (size_t i = 0; i < idleWeights.size(); ++i) EXPECT_NEAR(idleWeights[i] + walkWeights[i], 1.0f, 1e-5f);

    Run(0.2f);
    EXPECT_FALSE(anim.isInTransition());
    EXPECT_FLOAT_EQ(anim.crossFadeWeight(), 1.0f);
    EXPECT_EQ(walkWeights.back(), 1.0f);
}

TEST_F(AnimTest, ExitTimeHoldsTheSourceStateUntilThen) {
    anim.AddBool("go", true);
    anim.AddState({"Swing", 1.0f, true});
    anim.AddState({"Rest", 1.0f, true});
    // The last value is the exit time, here half of a one-second state. The condition holds from
    // the start, so the exit time alone delays the move: at 27 steps (0.45 s) it is still Swing,
    // at 33 steps (0.55 s) it is Rest.
    AnimatorTransition t{"Swing", "Rest", {{"go", AnimatorConditionMode::If, 0}}, 0.0f, 0.5f};
    anim.AddTransition(t);
    Run(0.45f);
    EXPECT_EQ(anim.currentStateName(), "Swing");
    Run(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Rest");
}

TEST_F(AnimTest, HiddenAnimatorHoldsItsState) {
    anim.AddState({"Idle", 1.0f, true});
    world.Step(kDt);
    float t = anim.currentStateTime();
    obj.SetActive(false);
    // The world goes on stepping while the object is inactive, and the state's clock must neither
    // advance nor catch up on return.
    Run(0.5f);
    EXPECT_FLOAT_EQ(anim.currentStateTime(), t);
    obj.SetActive(true);
    world.Step(kDt);
    EXPECT_GT(anim.currentStateTime(), t);
}

TEST_F(AnimTest, TransitionOnAnUndeclaredParameterIsDropped) {
    anim.AddState({"A", 1.0f, true});
    anim.AddState({"B", 1.0f, true});
    // IfNot is the telling choice here: an unknown boolean that read as false would satisfy it and
    // lead to B, so staying in A shows that the transition was discarded.
    anim.AddTransition({"A", "B", {{"nope", AnimatorConditionMode::IfNot, 0}}, 0.0f});
    Run(0.1f);
    EXPECT_EQ(anim.currentStateName(), "A");
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimTest, BlendShapeWeightsStayInRangeAndDriveTheMorph) {
    auto& shapes = world.CreateGameObject("bag").AddComponent<BlendShapes>();
    // The two vectors are the scale and the offset at full weight. At weight 50 the scale is
    // halfway from 1: x is 1 + (2 - 1) * 0.5 = 1.5 and z is 1 + (3 - 1) * 0.5 = 2, while the z
    // offset is -0.5.
    int swell = shapes.AddBlendShape("swell", {2.0f, 1.0f, 3.0f}, {0.0f, 0.0f, -1.0f});
    ASSERT_EQ(shapes.blendShapeCount(), 1);
    EXPECT_EQ(shapes.GetBlendShapeIndex("swell"), swell);

    shapes.SetBlendShapeWeight(swell, 50.0f);
    EXPECT_FLOAT_EQ(shapes.GetBlendShapeWeight(swell), 50.0f);
    EXPECT_FLOAT_EQ(shapes.MorphScale().x, 1.5f);
    EXPECT_FLOAT_EQ(shapes.MorphScale().z, 2.0f);
    EXPECT_FLOAT_EQ(shapes.MorphOffset().z, -0.5f);

    shapes.SetBlendShapeWeight(swell, 250.0f);  // more cargo than room
    // Weights are clamped to the range 0 to 100 when they are set, so reads return the clamped
    // value.
    EXPECT_FLOAT_EQ(shapes.GetBlendShapeWeight(swell), 100.0f);
    shapes.SetBlendShapeWeight(swell, -3.0f);
    EXPECT_FLOAT_EQ(shapes.GetBlendShapeWeight(swell), 0.0f);

    // A mesh without the shape content asks for: nothing changes, no crash.
    shapes.SetBlendShapeWeight(1, 40.0f);
    // Index 1 is one past the single shape. The write and this read together may log one warning,
    // and the real shape's weight must stay as it was.
    EXPECT_FLOAT_EQ(shapes.GetBlendShapeWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(shapes.GetBlendShapeWeight(swell), 0.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimTest, AStatePlayedByNameIsJudgedOnItsOwnTransitions) {
    // Nothing changes between the steps but the state: B's way out still counts.
    anim.AddBool("go", true);
    anim.AddState({"A", 1.0f, true});
    anim.AddState({"B", 1.0f, true});
    anim.AddState({"C", 1.0f, true});
    anim.AddTransition({"B", "C", {{"go", AnimatorConditionMode::If, 0}}, 0.0f});
    // A has no way out, so these frames pass with nothing taken while "go" is already true. A
    // controller that looked again only when a parameter changed would then miss B's transition
    // after Play.
    Run(0.1f);
    EXPECT_EQ(anim.currentStateName(), "A");
    anim.Play("B");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "C");
}
