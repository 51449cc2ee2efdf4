// Particle systems: how many particles bursts and rates make, how long they
// live, what Stop leaves behind, the cap, and reading and writing live
// particles as the vacuum does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ParticleTest : ::testing::Test {
    World world;

    // A fixed seed makes the random values the same in every run.
    void SetUp() override { Random::InitState(7); }
    // Built like a template, so the settings are in place before it plays.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup) {
        // Until EndBatch the system does not wake, so setup can still change everything. The
        // defaults here, no steady rate and a life of 10 seconds, let a test count every particle
        // it made, unless it sets its own.
        world.BeginBatch();
        GameObject& o = world.CreateGameObject("fx");
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.emission.rateOverTime = 0.0f;
        ps.startLifetime = 10.0f;
        setup(ps);
        world.EndBatch();
        return ps;
    }
    void Run(float seconds) {
        // Rounds to the nearest whole number of steps, so a quotient just under 3 still gives 3
        // steps. A time of 0 runs none.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
};

}  // namespace

TEST_F(ParticleTest, BurstsEmitTheirCountAtTheirTimes) {
    struct Case {
        ParticleBurst burst;
        float before, after;
        int expected;
    };
    // A burst is its time, count, number of cycles and the interval between them: {0.2, 10, 3,
    // 0.1} fires at 0.2, 0.3 and 0.4, which makes 30 by 0.45.
    const Case cases[] = {
        {{0.0f, 30}, 0.0f, 0.05f, 30},            // at the first frame
        {{0.5f, 30}, 0.45f, 0.55f, 30},           // not before its time
        {{0.2f, 10, 3, 0.1f}, 0.15f, 0.45f, 30},  // three cycles
        {{0.2f, 10, 3, 0.1f}, 0.15f, 1.0f, 30},   // ... and no more
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = Make([&](ParticleSystem& p) { p.emission.bursts = {c.burst}; });
        Run(c.before);
        // The burst at time 0 has no earlier moment to check, so it skips this.
        if (c.before > 0.0f) { EXPECT_EQ(ps.particleCount(), 0) << "burst at " << c.burst.time; }
        Run(c.after - c.before);
        EXPECT_EQ(ps.particleCount(), c.expected) << "burst at " << c.burst.time;
        Destroy(ps.gameObject());
    }
}

TEST_F(ParticleTest, LoopingRepeatsItsBurstsEveryCycle) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.emission.bursts = {{0.0f, 5}};
    });
    Run(2.5f);
    // Bursts at 0, 1 and 2 seconds make 3 times 5, and with a life of 10 seconds none has died
    // yet.
    EXPECT_EQ(ps.particleCount(), 15);
}

TEST_F(ParticleTest, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 20.0f; });
    Run(2.0f);
    // 20 per second for 2 seconds makes 40; the margin of one allows for rounding at the edge of a
    // step.
    EXPECT_NEAR(ps.particleCount(), 40, 1);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.startLifetime = 1.0f;
        p.emission.bursts = {{0.0f, 12}};
    });
    // At 0.9 seconds the system is past its duration of 0.5, but the particles born at the start
    // live until 1.0. The next 0.2 takes them past that.
    Run(0.9f);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting()) << "a one-shot stops emitting after its duration";
    Run(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying()) << "a finished one-shot with no particles left is done";
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishClearDropsThem) {
    for (auto behavior : {ParticleSystemStopBehavior::StopEmitting, ParticleSystemStopBehavior::StopEmittingAndClear}) {
        ParticleSystem& ps = Make([](ParticleSystem& p) {
            p.emission.rateOverTime = 50.0f;
            p.startLifetime = 1.0f;
        });
        Run(0.5f);
        int live = ps.particleCount();
        // About 25 are expected from half a second at 50 per second; enough must be alive for the
        // partial die-off below to show.
        ASSERT_GT(live, 20);
        ps.Stop(true, behavior);
        world.Step(kDt);
        if (behavior == ParticleSystemStopBehavior::StopEmitting) {
            // The oldest particle is only about 0.52 seconds old out of 1, so a changed count
            // could only come from emission or clearing.
            EXPECT_EQ(ps.particleCount(), live) << "none emitted, none gone yet";
            EXPECT_TRUE(ps.isPlaying());
            EXPECT_FALSE(ps.isEmitting());
            // This reaches about 1.22 seconds: particles born before about 0.22 are gone and the
            // younger ones remain. The 0.4 after it outlasts the last of them, born near 0.5.
            Run(0.7f);
            EXPECT_LT(ps.particleCount(), live);
            EXPECT_GT(ps.particleCount(), 0);
            Run(0.4f);
        }
        // Both behaviours meet here with the same end state; the clearing one needed only a single
        // step.
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_FALSE(ps.isPlaying());

        ps.Play();
        Run(0.2f);
        EXPECT_GT(ps.particleCount(), 0) << "plays again after a stop";
        Destroy(ps.gameObject());
    }
}

TEST_F(ParticleTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.maxParticles = 25;
        p.emission.rateOverTime = 100.0f;
        // The burst alone asks for four times the cap, and the rate would add 50 more by the time
        // of the first check.
        p.emission.bursts = {{0.0f, 100}};
    });
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), 25);
    ps.Emit(10);
    // SetParticles is given more than the cap and must keep only 25 of these 40.
    std::vector<Particle> many(40);
    ps.SetParticles(many);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST_F(ParticleTest, WrittenParticlesMoveOnFromWhereTheyWerePut) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.startSpeed = 0.0f;
        p.startLifetime = 2.0f;
        p.emission.bursts = {{0.0f, 4}};
    });
    world.Step(kDt);
    // The buffer is far larger than the live count; GetParticles returns how many entries it
    // filled, and only those are used.
    std::vector<Particle> buf(1000);
    int n = ps.GetParticles(buf);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        buf[i].position = glm::vec3(static_cast<float>(i), 5.0f, 0.0f);
        buf[i].velocity = glm::vec3(0.0f, 0.0f, 6.0f);
        buf[i].size = 7.0f;
    }
    buf[3].remainingLifetime = 0.0f;  // written dead: gone at the next step
    // Passes just the filled part; the whole buffer would write 1000 particles.
    ps.SetParticles(std::span<const Particle>(buf.data(), n));
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 7.0f) << "read back as written until the next step";
    world.Step(kDt);

    ASSERT_EQ(ps.particleCount(), 3);
    ps.GetParticles(buf);
    // The dead particle was the last in the list, so the other three keep their order and x still
    // equals the index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(buf[i].position.x, static_cast<float>(i));
        // One step at speed 6 moves a particle 6 / 60 = 0.1.
        EXPECT_NEAR(buf[i].position.z, 6.0f * kDt, 1e-5f);
    }
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesRideAlong) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem& ps = Make([&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.startSpeed = 0.0f;
            p.shape.type = ParticleShapeType::Sphere;
            // With a radius of 0 and no speed the particle is born at the emitter and stays put,
            // so only the emitter's move can change where it is.
            p.shape.radius = 0.0f;
            p.emission.bursts = {{0.0f, 1}};
        });
        world.Step(kDt);
        ps.transform().SetPosition({10.0f, 0.0f, 0.0f});
        world.Step(kDt);
        // WorldPosition puts both spaces on the same footing: a local particle follows the emitter
        // to x = 10, a world one stays at 0.
        glm::vec3 at = ps.WorldPosition(ps.particles()[0]);
        EXPECT_NEAR(at.x, space == ParticleSimulationSpace::Local ? 10.0f : 0.0f, 1e-4f);
        Destroy(ps.gameObject());
    }
}

TEST_F(ParticleTest, GravityColourAndSizeChangeOverLife) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.startSpeed = 0.0f;
        p.startLifetime = 1.0f;
        p.gravityModifier = 1.0f;
        p.startColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
        // Green and alpha fall from 1 to 0 over a life of one second, so both are near 0.5 at half
        // time. The tolerance of 0.03 covers an age that is off by one step, about 0.017.
        p.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)}};
        p.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        p.emission.bursts = {{0.0f, 1}};
    });
    Run(0.5f);
    const Particle& p = ps.particles()[0];
    // Half a second at about 9.81 gives about -4.9, so -4 leaves room for how the steps add up.
    EXPECT_LT(p.velocity.y, -4.0f);
    EXPECT_NEAR(p.color.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.color.w, 0.5f, 0.03f);
    EXPECT_NEAR(p.size, 0.5f, 0.03f);
}

TEST_F(ParticleTest, PausedOrHiddenEffectsDoNotMove) {
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 30.0f; });
    Run(0.5f);
    int live = ps.particleCount();
    Time::timeScale = 0.0f;
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), live);
    Time::timeScale = 1.0f;

    ps.gameObject().SetActive(false);
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), 0) << "hiding clears the effect";
    ps.gameObject().SetActive(true);
    Run(0.5f);
    // 30 per second for half a second makes 15. Particles kept from before, or emitted while
    // hidden, would push the count past that.
    EXPECT_NEAR(ps.particleCount(), 15, 1) << "shown again, it plays afresh";
}
