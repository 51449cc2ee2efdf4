// Spline paths pass through their points and measure their length; followers
// ride them at a speed or over a duration and report the end exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Each test gets its own fixture and so a fresh world. The helpers hand back references to
// components that the world's objects hold, so a test can change them after creation and before
// the first step.
struct PathTest : ::testing::Test {
    World world;

    SplinePath& MakePath(std::vector<glm::vec3> points, bool closed = false) {
        auto& path = world.CreateGameObject("path").AddComponent<SplinePath>();
        path.points = std::move(points);
        path.closed = closed;
        return path;
    }
    SplineFollower& MakeFollower(SplinePath& path, bool active = true) {
        GameObject& bag = world.CreateGameObject("bag");
        // Far below every path used here, so a follower that was never placed on its path shows up
        // at once in its height.
        bag.transform().SetPosition({0.0f, -400.0f, 0.0f});
        // Switched off before the follower is added, so the component never sees an active object
        // until the test shows it.
        if (!active) bag.SetActive(false);
        auto& f = bag.AddComponent<SplineFollower>();
        f.spline = &path;
        return f;
    }
    // Frames until the end count rises (-1 if it does not within `limit`).
    int FramesToEnd(int& ends, int limit = 2000) {
        // Compared with the count at entry, not with zero, so the same counter serves a second
        // ride after a restart. The step comes before the check, so the result is the number of
        // frames stepped: an end reported in the first step gives 1.
        int before = ends;
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step(kDt);
            if (ends > before) return frame;
        }
        return -1;
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol, const char* what) {
    // A NaN in either point fails here too, since no comparison with NaN is true.
    EXPECT_LT(glm::length(a - b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

}  // namespace

TEST_F(PathTest, PassesThroughEveryPoint) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        bool closed;
    };
    const Case cases[] = {
        {"straight", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}}, false},
        {"zigzag, uneven gaps", {{0, 0, 0}, {0.2f, 0, 1}, {5, 0, 0}, {5.1f, 2, 1}, {9, 0, 0}}, false},
        {"a point given twice", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}}, false},
        {"closed square", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true},
    };
    for (const Case& c : cases) {
        SplinePath& path = MakePath(c.points, c.closed);
        path.transform().SetPosition({1.0f, 2.0f, 3.0f});  // points are local to the path
        glm::vec3 offset(1.0f, 2.0f, 3.0f);
        // The distance of each point comes from the path itself, so this holds for uneven gaps and
        // for a repeated point, whose segment has no length.
        for (int i = 0; i < static_cast<int>(c.points.size()); ++i)
            ExpectNear(path.EvaluateAtDistance(path.DistanceAtPoint(i)), c.points[i] + offset, 1e-3f, c.what);
        ExpectNear(path.Evaluate(0.0f), c.points.front() + offset, 1e-3f, c.what);
        // A closed path ends where it began: the square's t = 1 gives its first corner again, not
        // (0, 0, 4).
        ExpectNear(path.Evaluate(1.0f), (c.closed ? c.points.front() : c.points.back()) + offset, 1e-3f, c.what);
        // Samples between the points as well, where a zero-length segment could turn a division
        // into NaN or infinity.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            glm::vec3 p = path.Evaluate(t);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
        }
    }
}

TEST_F(PathTest, LengthAndDistanceFollowTheCurve) {
    SplinePath& line = MakePath({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}});
    EXPECT_NEAR(line.Length(), 6.0f, 1e-3f);
    ExpectNear(line.EvaluateAtDistance(4.5f), {4.5f, 0, 0}, 1e-2f, "distance along a line");
    // The gaps are uneven on purpose: a quarter of the 6 units is x = 1.5, while a quarter of the
    // three segments would still lie inside the first one, before x = 1.
    ExpectNear(line.Evaluate(0.25f), {1.5f, 0, 0}, 1e-2f, "equal steps of t are equal distances");
    ExpectNear(line.EvaluateTangent(0.5f), {1, 0, 0}, 1e-3f, "tangent");

    // Through its points in turn, a bend is at least as long as their chords,
    // and rounding the corner adds only a little (no loops or wild swings).
    SplinePath& bend = MakePath({{0, 0, 0}, {3, 0, 0}, {3, 0, 3}});
    // The chords are 3 + 3 = 6; the upper bound allows a tenth more for the rounding.
    EXPECT_GE(bend.Length(), 6.0f);
    EXPECT_LT(bend.Length(), 6.6f);
}

TEST_F(PathTest, ChildObjectsAreThePointsAndMovingOneReshapesThePath) {
    // The path's own point list stays empty here; its three children supply the points.
    auto& path = world.CreateGameObject("conveyor").AddComponent<SplinePath>();
    Transform* last = nullptr;
    for (float x : {0.0f, 2.0f, 4.0f}) {
        GameObject& p = world.CreateGameObject("p", &path.transform());
        p.transform().SetLocalPosition({x, 0.0f, 0.0f});
        last = &p.transform();
    }
    EXPECT_EQ(path.pointCount(), 3);
    EXPECT_NEAR(path.Length(), 4.0f, 1e-3f);
    // The length was already measured as 4, so a stale measurement would fail below. The last
    // chord is now sqrt(4 + 9), about 3.6, which makes at least 5.6 in all.
    last->SetLocalPosition({4.0f, 0.0f, 3.0f});
    EXPECT_GT(path.Length(), 5.0f);
    ExpectNear(path.Evaluate(1.0f), {4, 0, 3}, 1e-3f, "end follows the moved child");
}

TEST_F(PathTest, FollowerAtASpeedReportsTheEndOnceAndStaysThere) {
    SplinePath& path = MakePath({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}});
    SplineFollower& f = MakeFollower(path);
    f.speed = 3.0f;  // 6 units: 2 s
    int ends = 0;
    f.SetOnEnd([&](float) { ++ends; });

    world.Step(kDt);
    // One step at speed 3 covers 0.05 units, well inside the bound.
    EXPECT_LT(f.transform().position().x, 0.2f) << "placed on the path at start, not left where it was made";
    EXPECT_NEAR(f.transform().position().y, 0.0f, 1e-4f);
    ExpectNear(f.transform().forward(), {1, 0, 0}, 1e-3f, "faces along the path");

    int frame = FramesToEnd(ends);
    // The step taken above belongs to the ride, hence the + 1: 6 units at speed 3 are 2 s, or 120
    // frames. One frame of slack covers rounding in the summed steps.
    EXPECT_NEAR(frame + 1, 120, 1);
    for (int i = 0; i < 120; ++i) world.Step(kDt);
    EXPECT_EQ(ends, 1);
    ExpectNear(f.transform().position(), {6, 0, 0}, 1e-3f, "rests at the end");
    EXPECT_TRUE(f.hasEnded());

    f.Restart();
    EXPECT_FALSE(f.hasEnded());
    // No + 1 this time, as no step has run since the restart.
    EXPECT_NEAR(FramesToEnd(ends), 120, 1) << "a restarted ride takes as long and reports again";
    EXPECT_EQ(ends, 2);
}

TEST_F(PathTest, FollowerOverADurationArrivesOnTimeWhateverTheLength) {
    for (float length : {2.0f, 20.0f}) {
        // The middle point is set off to the side, so the ride is a curve and longer than
        // `length`.
        SplinePath& path = MakePath({{0, 0, 0}, {length * 0.5f, 0, 1}, {length, 0, 0}});
        SplineFollower& f = MakeFollower(path);
        f.followMode = SplineFollowMode::Duration;
        f.duration = 1.5f;
        int ends = 0;
        f.SetOnEnd([&](float) { ++ends; });
        // 1.5 s at 60 frames a second, the same for the short and the long path.
        EXPECT_EQ(FramesToEnd(ends), 90) << "length " << length;
        // The callback refers to this round's `ends`, so the follower goes before the next round
        // steps the world again.
        Destroy(f.gameObject());
    }
}

TEST_F(PathTest, LoopingFollowerReportsEveryLap) {
    SplinePath& path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    SplineFollower& f = MakeFollower(path);
    f.followMode = SplineFollowMode::Duration;
    f.duration = 1.0f;
    f.wrapMode = SplineWrapMode::Loop;
    int ends = 0;
    f.SetOnEnd([&](float) { ++ends; });
    // Three and a half laps: stopping mid-lap keeps rounding at a lap's end from changing the
    // count.
    for (int i = 0; i < 60 * 3 + 30; ++i) world.Step(kDt);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(f.hasEnded());
}

TEST_F(PathTest, HiddenFollowerSetsOffWhenShown) {
    SplinePath& path = MakePath({{0, 0, 0}, {6, 0, 0}});
    SplineFollower& f = MakeFollower(path, /*active=*/false);
    f.followMode = SplineFollowMode::Duration;
    f.duration = 1.0f;
    int ends = 0;
    f.SetOnEnd([&](float) { ++ends; });
    // Longer than the 60-frame ride, so time counted while hidden would already have brought the
    // end.
    for (int i = 0; i < 90; ++i) world.Step(kDt);
    EXPECT_EQ(ends, 0);
    f.gameObject().SetActive(true);
    // The whole duration runs from the moment of showing.
    EXPECT_EQ(FramesToEnd(ends), 60);
}

TEST_F(PathTest, EndCallOfAGoneOwnerIsDropped) {
    // Does nothing itself; it only gives the callback an owner that can be destroyed.
    struct Machine : Component {};
    SplinePath& path = MakePath({{0, 0, 0}, {1, 0, 0}});
    SplineFollower& f = MakeFollower(path);
    f.speed = 10.0f;
    auto& machine = world.CreateGameObject("machine").AddComponent<Machine>();
    int ends = 0;
    f.SetOnEnd([&](float) { ++ends; }, &machine);
    // Gone before the first step, so the end, due after about 6 frames (1 unit at speed 10), finds
    // no owner.
    Destroy(machine.gameObject());
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_EQ(ends, 0);
    // Shows that the ride did finish, so the zero count means a dropped call and not a follower
    // still on its way.
    EXPECT_TRUE(f.hasEnded());
}
