// Cameras as the game uses them: points go to the screen and come back, a
// finger's ray goes where it points, and the brain follows the virtual camera
// with the highest priority, blending when the choice changes.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One 60 Hz frame; the blend test counts in these, so its 30 frames are half a second.
constexpr float kStep = 1.0f / 60.0f;

struct CameraFixture : ::testing::Test {
    World world;
    // The screen size is static state that outlives a fixture, so it goes back to 1080 by 1920 for
    // whichever test runs next.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    Camera& MakeCamera(const char* name = "Main Camera", const char* tag = "MainCamera") {
        GameObject& go = world.CreateGameObject(name);
        go.tag = tag;
        return go.AddComponent<Camera>();
    }

    // The brain reads priority and position at the next Step, so a test may still change them
    // after this returns.
    VirtualCamera& MakeVCam(const char* name, int priority, glm::vec3 position) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        VirtualCamera& v = go.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
};

// The tolerance bounds the length of the difference, not each axis on its own.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << what << " got (" << a.x << ", " << a.y << ", " << a.z
                                                      << ") want (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST_F(CameraFixture, PointsProjectedAndUnprojectedComeBack) {
    Camera& cam = MakeCamera();
    struct Pose {
        glm::vec3 position, lookAt;
    };
    const Pose poses[] = {{{0, 0, 0}, {0, 0, 1}}, {{0, 14, -12}, {0, 0, 0}}, {{-30, 5, 40}, {-10, 0, 25}}};
    // These are offsets in the camera's own space. Each z is positive, which keeps the points in
    // front of it in any pose.
    const glm::vec3 points[] = {{0, 0, 5}, {3, -2, 20}, {-7, 1, 3}, {0.5f, 0.5f, 0.5f}};
    const glm::ivec2 screens[] = {{1080, 1920}, {540, 960}, {1920, 1080}};
    for (glm::ivec2 screen : screens) {
        Screen::SetSize(screen.x, screen.y);
        for (const Pose& pose : poses) {
            cam.transform().SetPosition(pose.position);
            cam.transform().LookAt(pose.lookAt);
            for (glm::vec3 p : points) {
                // This local hides the fixture's world inside the loop. No frame is stepped here:
                // the camera must answer from its transform as just set.
                glm::vec3 world = cam.transform().TransformPoint(p);  // in front of the camera
                glm::vec3 s = cam.WorldToScreenPoint(world);
                // The z of a screen point is the distance along the camera's forward axis in world
                // units: {3, -2, 20} must come back with 20.
                EXPECT_NEAR(s.z, p.z, 1e-3f);
                // The allowed error grows with the distance from the camera: {3, -2, 20} is about
                // 20.3 away, so it may be off by about 0.02.
                ExpectNear(cam.ScreenToWorldPoint(s), world, 1e-3f * glm::length(p));

                // The view and projection matrices the renderer uses agree.
                glm::vec4 clip = cam.viewProjectionMatrix() * glm::vec4(world, 1.0f);
                // The divide by w gives -1 to 1 across the screen, which the next lines map to
                // pixels: 0 on a width of 1080 becomes 540. Y is not flipped, so screen y grows
                // upwards.
                glm::vec2 ndc = glm::vec2(clip) / clip.w;
                EXPECT_NEAR((ndc.x + 1) * 0.5f * screen.x, s.x, 0.05f);
                EXPECT_NEAR((ndc.y + 1) * 0.5f * screen.y, s.y, 0.05f);

                // A finger's ray at that pixel runs through the point.
                Ray ray = cam.ScreenPointToRay(glm::vec2(s));
                // This dot product is a distance only if the ray's direction has length one;
                // GetPoint then gives the spot on the ray nearest to the point.
                float along = glm::dot(world - ray.origin, ray.direction);
                ExpectNear(ray.GetPoint(along), world, 1e-3f * glm::length(p));
                // The ray starts on the near plane, not at the camera's position, so its origin
                // lies nearClipPlane ahead when measured along forward.
                EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()),
                            cam.nearClipPlane, 1e-4f);
            }
        }
    }
    // The middle of the screen lies straight ahead, up is up and right is right.
    Screen::SetSize(540, 960);
    cam.transform().SetPosition({0, 0, 0});
    // glm takes w first, so this is the identity rotation, with the camera looking along +z.
    cam.transform().SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(cam.ScreenToWorldPoint({270, 480, 5}), {0, 0, 5}, 1e-5f);
    glm::vec3 upRight = cam.WorldToScreenPoint({1, 1, 5});
    EXPECT_GT(upRight.x, 270.0f);
    EXPECT_GT(upRight.y, 480.0f);
}

TEST_F(CameraFixture, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera("Minimap", "Untagged");
    EXPECT_EQ(Camera::main(), &other) << "with no tagged camera, the first enabled one";
    Camera& main = MakeCamera();
    EXPECT_EQ(Camera::main(), &main);
    // A disabled camera does not count even with the tag, so the choice falls back to the untagged
    // one.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    main.SetEnabled(true);
    world.Destroy(&other.gameObject());
    EXPECT_EQ(Camera::main(), &main);
}

TEST_F(CameraFixture, TheBrainFollowsTheHighestPriorityAndBlendsOnAChange) {
    Camera& cam = MakeCamera();
    // The brain sits on the camera's own object and writes that camera's position and field of
    // view.
    CameraBrain& brain = cam.gameObject().AddComponent<CameraBrain>();
    VirtualCamera& gameplay = MakeVCam("gameplay", 10, {0, 10, -10});
    VirtualCamera& upgrades = MakeVCam("upgrades", 0, {20, 6, 0});
    upgrades.fieldOfView = 40.0f;

    world.Step(kStep);
    EXPECT_EQ(brain.activeVirtualCamera(), &gameplay);
    EXPECT_FALSE(brain.IsBlending()) << "the first choice is a cut";
    ExpectNear(cam.transform().position(), {0, 10, -10}, 1e-5f);

    upgrades.priority = 20;
    // This step both notices the new priority and plays the first of the blend's 30 frames, which
    // the counts below include.
    world.Step(kStep);
    EXPECT_EQ(brain.activeVirtualCamera(), &upgrades);
    EXPECT_TRUE(brain.IsBlending());
    // Ease in-out over 30 frames: slow at first, half way at half time.
    Frames(6);
    // The share of the way covered after 1 + 6 = 7 of 30 frames. A straight line would give 0.233
    // and fail the upper bound, while a smoothstep gives about 0.138.
    float quarter = glm::distance(cam.transform().position(), glm::vec3(0, 10, -10)) /
                    glm::distance(glm::vec3(20, 6, 0), glm::vec3(0, 10, -10));
    EXPECT_LT(quarter, 0.2f);
    EXPECT_GT(quarter, 0.1f);
    Frames(8);
    // 1 + 6 + 8 = 15 frames is half time, where a symmetric ease has covered exactly half.
    ExpectNear(cam.transform().position(), glm::mix(glm::vec3(0, 10, -10), glm::vec3(20, 6, 0), 0.5f), 1e-3f);
    // The lens blends with the position: 50 lies midway between 40 and the 60 that gameplay starts
    // with.
    EXPECT_NEAR(cam.fieldOfView, 50.0f, 1e-3f);
    Frames(16);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(cam.transform().position(), {20, 6, 0}, 1e-5f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 40.0f);

    // Back down: the gameplay camera takes over again, also while paused.
    upgrades.priority = 0;
    // With scaled time stopped, the blend can finish within these 32 frames only if it runs on
    // unscaled time.
    Time::timeScale = 0.0f;
    Frames(32);
    EXPECT_EQ(brain.activeVirtualCamera(), &gameplay);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(cam.transform().position(), {0, 10, -10}, 1e-5f);
    Time::timeScale = 1.0f;

    // A tie goes to the one that went live last; a disabled one never counts.
    upgrades.priority = 10;
    // Both now have priority 10. Switching upgrades off and on makes it the latest to go live,
    // which decides the tie.
    upgrades.SetEnabled(false);
    upgrades.SetEnabled(true);
    Frames(32);
    EXPECT_EQ(brain.activeVirtualCamera(), &upgrades);
    // Prioritize wins the tie for gameplay without the detour of disabling and enabling it.
    gameplay.Prioritize();
    Frames(32);
    EXPECT_EQ(brain.activeVirtualCamera(), &gameplay);
    // Deactivating the whole object takes its virtual camera out of the running just as disabling
    // the component does.
    gameplay.gameObject().SetActive(false);
    Frames(32);
    EXPECT_EQ(brain.activeVirtualCamera(), &upgrades);

    // Nothing enabled: the camera stays where it was.
    upgrades.SetEnabled(false);
    // The position below holds because the 32 frames before let the blend to upgrades finish.
    world.Step(kStep);
    EXPECT_EQ(brain.activeVirtualCamera(), nullptr);
    ExpectNear(cam.transform().position(), {20, 6, 0}, 1e-5f);
}

TEST_F(CameraFixture, AVirtualCameraFollowsAndAimsAtItsTargets) {
    Camera& cam = MakeCamera();
    cam.gameObject().AddComponent<CameraBrain>();
    GameObject& player = world.CreateGameObject("player");
    // This is the only virtual camera, so the brain cuts to it and the positions below are exact,
    // with no blend mixed in.
    VirtualCamera& offer = MakeVCam("offer", 150, {0, 0, 0});
    offer.follow = &player;
    offer.followOffset = {0, 3, -4};
    offer.lookAt = &player;
    offer.aimOffset = {0, 1, 0};

    world.Step(kStep);
    player.transform().SetPosition({5, 0, 7});  // moves during Update; the brain runs after it
    world.Step(kStep);
    // The player at {5, 0, 7} plus the follow offset {0, 3, -4} gives {5, 3, 3}. The camera then
    // aims at the player plus {0, 1, 0}, which is {5, 1, 7}.
    ExpectNear(cam.transform().position(), {5, 3, 3}, 1e-5f);
    ExpectNear(cam.transform().forward(), glm::normalize(glm::vec3(5, 1, 7) - glm::vec3(5, 3, 3)), 1e-5f);

    // Outside a frame the player goes at once, while offer still has it as both follow and lookAt
    // target.
    world.Destroy(&player);
    world.Step(kStep);
    ExpectNear(cam.transform().position(), {5, 3, 3}, 1e-5f, "a lost target leaves it where it was");
}
