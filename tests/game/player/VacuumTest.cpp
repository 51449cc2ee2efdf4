// The vacuum on the player's character: reach by level, the model per level,
// the motor's start / run / stop cycle and the particle stream into the nozzle.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/PlayerTemplate.h"
#include "content/Town.h"
#include "content/TrashTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"
#include "game/player/TrashController.h"
#include "game/player/VacuumCtrl.h"
#include "game/player/VacuumFX.h"
#include "game/player/VacuumRadius.h"
#include "game/player/VacuumScaler.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

namespace {

using game::GameController;
using game::VacuumCtrl;
using testing_support::LogCapture;
using testing_support::SceneFixture;

// Steps a small world frame by frame and checks the vacuum from the outside. SetUp spawns the town
// controller and the player, runs one frame and keeps raw pointers to the reach, the motor and the
// scaler, which stay owned by the world. The tests then change the level on the controller or ask
// the motor to pull, and read back the radius, the visible model, the sounds and the particle
// object. The particle stream is tested apart from the player, in a bare scene with one emitter
// and one target.
struct VacuumScene : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    game::PlayerController* pc = nullptr;
    engine::GameObject* reach = nullptr;
    VacuumCtrl* motor = nullptr;
    game::VacuumScaler* scaler = nullptr;
    std::vector<engine::AudioSource*> sources;

    void SetUp() override {
        s.world.BeginBatch();
        gc = &testing_support::SpawnTownController(s.world);
        pc = s.Spawn(content::PlayerTemplate()).GetComponent<game::PlayerController>();
        s.world.EndBatch();
        s.Frame();
        reach = s.world.FindWithTag("Vacuum");
        motor = VacuumCtrl::Instance;
        scaler = game::VacuumScaler::Instance;
        // The guard keeps a template without a motor from crashing here; the list stays empty and
        // the template test reports it. The order of the components matters: 0 is the start sound,
        // 1 the loop, 2 the stop sound.
        if (motor) sources = motor->gameObject().GetComponents<engine::AudioSource>();
    }

    float Radius() const { return reach->GetComponent<engine::SphereCollider>()->radius(); }
    // Gives an index only when exactly one model is active. None, or two at once such as 5 and 6
    // after a half-done swap, gives -2, which matches no level.
    int ShownModel() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < scaler->vacuumSizes.size(); ++i)
            if (scaler->vacuumSizes[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -2;
    }
    // Keeps one piece pulling for `seconds`.
    void Pull(float seconds) {
        // The added half rounds to the nearest frame. With a step of 1/60 s, 0.2 s should be 12
        // frames, but a quotient a hair under 12 would be cut to 11 without it.
        int frames = static_cast<int>(seconds / SceneFixture::kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The request is repeated before every frame, because a single one keeps the motor
            // alive for only half a second.
            motor->ActivateVacuum();
            s.Frame();
        }
    }
};

TEST_F(VacuumScene, TheTemplateCarriesTheTagsTheTrashLooksFor) {
    ASSERT_NE(reach, nullptr);
    ASSERT_NE(s.world.FindWithTag("VacuumPoint"), nullptr);
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(reach->GetComponent<engine::SphereCollider>()->isTrigger);
    // The way from the reach collider to the motor is a search up the hierarchy, so the collider
    // has to stay on the motor's object or below it.
    EXPECT_EQ(reach->GetComponentInParent<game::IVacuumMotor>(), motor);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_TRUE(sources[1]->loop) << "the running sound loops";
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->vacuumSizes.size(), 11u) << "a model for every level up to 10";
}

TEST_F(VacuumScene, ReachFollowsTheLevelFromTheNextFrame) {
    EXPECT_NEAR(Radius(), 1.5f * std::pow(1.08f, 5.0f), 1e-3f) << "a new game starts at level 5";
    // Levels drop as well as rise, so the radius has to be worked out from the level itself and
    // not grown from its last value. Level 0 gives the bare 1.5, level 10 about 3.24.
    for (int level : {0, 1, 10, 6}) {
        gc->levelVacuum = level;
        s.Frame();
        EXPECT_NEAR(Radius(), 1.5f * std::pow(1.08f, static_cast<float>(level)), 1e-3f) << "level " << level;
    }
}

TEST_F(VacuumScene, TheModelOfTheLevelShowsAndSwapsOnTheRefreshAfterAnUpgrade) {
    EXPECT_EQ(ShownModel(), 5);
    gc->levelVacuum = 6;
    EXPECT_EQ(ShownModel(), 5) << "it looks only when coins change";
    s.hub->OnCashChanged(0);
    EXPECT_EQ(ShownModel(), 6);
    gc->coins = 100000;
    // No cash event is raised by hand this time: the purchase itself has to lead to the refresh
    // that swaps the model.
    gc->BuyUpgradeVacuum(false);
    EXPECT_EQ(gc->levelVacuum, 7);
    EXPECT_EQ(ShownModel(), 7);

    // A level with no model of its own (content behind the save) shows the biggest one.
    LogCapture log;
    gc->levelVacuum = 14;
    s.hub->OnCashChanged(0);
    // The second refresh at the same level shows that the complaint is logged once and not on
    // every coin change.
    s.hub->OnCashChanged(0);
    EXPECT_EQ(ShownModel(), 10);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(VacuumScene, APullStartsTheMotorAndItStopsHalfASecondAfterTheLast) {
    EXPECT_EQ(motor->isActive, VacuumCtrl::Off);
    // No frame runs between this call and the checks below, so state, particle and start sound
    // must all switch inside the call.
    motor->ActivateVacuum();
    EXPECT_EQ(motor->isActive, VacuumCtrl::Starting);
    EXPECT_TRUE(pc->particle->activeSelf());
    EXPECT_TRUE(sources[0]->isPlaying());

    // Pieces keep arriving for a few seconds: the start sound gives way to the loop.
    Pull(3.0f);
    EXPECT_EQ(motor->isActive, VacuumCtrl::Running);
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_FALSE(sources[2]->isPlaying()) << "no stop sound while pulling";
    EXPECT_TRUE(pc->particle->activeSelf());

    // The last pull was one frame before Pull returned. That frame plus 0.45 s is still under the
    // half second; the further 0.1 s goes past it.
    s.RunSeconds(0.45f);
    EXPECT_EQ(motor->isActive, VacuumCtrl::Running);
    s.RunSeconds(0.1f);
    EXPECT_EQ(motor->isActive, VacuumCtrl::Off);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying()) << "the stop sound, once";
    EXPECT_FALSE(pc->particle->activeSelf());
}

TEST_F(VacuumScene, WithSoundOffTheEffectStillSwitchesButNothingIsHeard) {
    gc->isSoundOn = false;
    // A short pull and a longer one; the second pass also shows that the motor starts again after
    // a silent stop.
    for (float seconds : {0.2f, 2.0f}) {
        Pull(seconds);
        EXPECT_NE(motor->isActive, VacuumCtrl::Off);
        EXPECT_TRUE(pc->particle->activeSelf());
        s.RunSeconds(0.6f);
        EXPECT_EQ(motor->isActive, VacuumCtrl::Off);
        EXPECT_FALSE(pc->particle->activeSelf());
        for (auto* src : sources) EXPECT_FALSE(src->isPlaying());
    }
}

// The whole pull, through the joystick: circling a scatter of mixed trash
// brings every piece into the backpack.
TEST_F(VacuumScene, CirclingThroughTrashVacuumsItIntoTheBackpack) {
    gc->tutorialStatus = -1;
    s.Spawn(content::JoystickTemplate());
    constexpr int kPieces = 8;
    // The pieces lie on a slanting line from x -1.5, z 2.5 to x 1.3, z 4.6.
    for (int i = 0; i < kPieces; ++i)
        s.Spawn(content::TrashPiece(game::TrashType::Normal), {-1.5f + 0.4f * i, 0.0f, 2.5f + 0.3f * i});
    s.Frame();
    int before = gc->trash;
    engine::EventSystem& input = s.world.GetSystem<engine::EventSystem>();
    input.PointerDown(0, {540, 500});
    s.Frame();
    // The pointer circles the press point at a distance of 100, turning 2/60 radian a frame. The
    // last frame is at 179 * 2 / 60, about 5.97 radians, just short of a full turn, so the stick
    // points nearly every way once.
    for (int f = 0; f < 180; ++f) {
        float a = static_cast<float>(f) * 2.0f / 60.0f;
        input.PointerMove(0, {540 + 100 * std::cos(a), 500 + 100 * std::sin(a)});
        s.Frame();
    }
    input.PointerUp(0, {540, 500});
    // Leaves time for pieces still on their way to arrive and then for the motor's half-second
    // wait to run out.
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc->trash, before + kPieces);
    EXPECT_TRUE(s.world.FindObjectsOfType<game::TrashController>().empty());
    EXPECT_EQ(motor->isActive, VacuumCtrl::Off) << "the motor winds down after the last piece";
    EXPECT_FALSE(pc->particle->activeSelf());
}

// A still stream: each frame a particle's distance to the target shrinks by
// the share of life it has left.
TEST(VacuumFX, ParticlesStreamIntoTheTarget) {
    SceneFixture s;
    s.world.BeginBatch();
    auto& target = s.world.CreateGameObject("Nozzle");
    target.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& obj = s.world.CreateGameObject("Stream");
    obj.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    obj.transform().SetLocalScale(glm::vec3(2.0f));
    auto& fx = obj.AddComponent<engine::ParticleSystem>();
    fx.playOnAwake = false;
    // With no emission over time and no start speed, the 20 particles emitted below are the only
    // ones, and nothing but the bend moves them.
    fx.emission.rateOverTime = 0.0f;
    fx.startSpeed = 0.0f;
    fx.startLifetime = 1.0f;
    fx.shape.type = engine::ParticleShapeType::Sphere;
    auto& stream = obj.AddComponent<game::VacuumFX>();
    stream.Target = &target;
    s.world.EndBatch();
    fx.Emit(20);
    s.Frame();  // Start plays it; the first bend
    ASSERT_EQ(stream.count, 20);

    // Distance and life share are both taken before the frame under test. A particle 3.0 away with
    // 0.9 of its life left should be 2.7 away afterwards.
    std::vector<float> before, life;
    for (const engine::Particle& p : fx.particles()) {
        before.push_back(glm::distance(fx.WorldPosition(p), target.transform().position()));
        life.push_back(p.remainingLifetime / p.startLifetime);
    }
    s.Frame();
    // Matching by index relies on the particles keeping their order and on none dying between the
    // two frames, which the one-second lifetime allows.
    size_t i = 0;
    for (const engine::Particle& p : fx.particles()) {
        float after = glm::distance(fx.WorldPosition(p), target.transform().position());
        EXPECT_NEAR(after, before[i] * life[i], 1e-3f);
        ++i;
    }
    // Stops short of the one-second lifetime, so there are still particles to measure when the
    // stream has closed in.
    s.RunSeconds(0.9f);
    for (const engine::Particle& p : fx.particles())
        EXPECT_LT(glm::distance(fx.WorldPosition(p), target.transform().position()), 0.01f);
}

TEST(VacuumFX, WithoutAParticleEffectItSwitchesItselfOff) {
    SceneFixture s;
    auto& stream = s.world.CreateGameObject("Stream").AddComponent<game::VacuumFX>();
    s.Frame();
    EXPECT_FALSE(stream.enabled());
}

}  // namespace
