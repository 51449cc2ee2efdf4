// The vacuum's flight and shrink curves are evaluated every frame for every
// piece in reach, also outside their keys; these tests pin the shape.
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteBetweenKeysWithTangentsPerUnitOfTime) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    // Keys read time, value, incoming slope, outgoing slope. Smoothstep at 0.25 is 3 * 0.0625 - 2
    // * 0.015625 = 0.15625. In the three-key case, time 2 is halfway from 1 to 3: the start value
    // gives 0.5 * 1 and its slope 0.125 * 2 * 1, together 0.75. Without scaling the slope by the
    // span of 2 it would be 0.625. An infinite slope holds the left value until the next key.
    const Case cases[] = {
        {"flat tangents give smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"flat tangents at the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"line over a span of 2", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
        {"line over a span of 2, a quarter", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"three keys, second segment", AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, 0, 0}}, 2.0f, 0.75f},
        {"keys given out of order", AnimationCurve{{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
        {"before the first key holds it", AnimationCurve::Linear(0, 1, 1, 0), -3.0f, 1.0f},
        {"after the last key holds it", AnimationCurve::Linear(0, 1, 1, 0), 7.0f, 0.0f},
        {"a single key is constant", AnimationCurve::Constant(0.4f), 12.0f, 0.4f},
        {"no keys reads 0", AnimationCurve{}, 0.5f, 0.0f},
        {"infinite tangent steps", AnimationCurve{{0, 2, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}},
         0.9f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndTheKeysAreHitExactly) {
    AnimationCurve curve;
    curve.AddKey({1.0f, 0.2f, 0, 0});
    // The result is the index after sorting: 0 goes before the existing key at 1, and 0.5 then
    // lands between them at index 1.
    EXPECT_EQ(curve.AddKey({0.0f, 1.0f, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 0.7f, 0, 0}), 1);
    ASSERT_EQ(curve.length(), 3);
    // Compared exactly, without the tolerance used above, because a key's own time must return its
    // stored value with no rounding.
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.7f);
    EXPECT_EQ(curve.Evaluate(1.0f), 0.2f);
}
