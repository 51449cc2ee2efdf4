// What one frame (World::Step at 1/60 s) of a town costs: 5,000 objects, each
// with a component and a collider, of which 200 walk on kinematic bodies
// through a field of trigger zones; then the same with 50,000 still objects
// more around it. The second figure should hardly differ from the first, since
// a frame's physics follows the moving colliders, not the size of the town.
// Counters: frame_us (mean wall time of one Step), contacts/frame (trigger
// enters and exits heard), and vs_5k (second case over the first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kSpacing = 3.0f;  // metres between zones
constexpr int kSide = 70;         // the busy square is kSide x kSide places
constexpr int kObjects = 5000;
constexpr int kMovers = 200;
constexpr int kStill = 50000;

int g_contacts = 0;

// A zone or a still prop: it only listens, so it costs nothing per frame.
class Listener : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++g_contacts; }
    void OnTriggerExit(engine::Collider&) override { ++g_contacts; }
};

// Walks back and forth along one line of the busy square at 5 m/s.
class Walker : public engine::Component {
public:
    glm::vec3 from{0.0f};
    glm::vec3 dir{1, 0, 0};
    float length = kSide * kSpacing;
    float s = 0.0f;

    void Start() override { _body = GetComponent<engine::Rigidbody>(); }
    void Update() override {
        s += 5.0f * engine::Time::deltaTime;
        float t = std::fmod(s, 2.0f * length);
        if (t > length) t = 2.0f * length - t;
        _body->MovePosition(from + dir * t);
    }

private:
    engine::Rigidbody* _body = nullptr;
};

glm::vec3 Place(int i, int j) { return {i * kSpacing, 1.0f, j * kSpacing}; }

// The busy square: zones on a grid, walkers on every other row and column.
void BuildBusyTown(engine::World& world) {
    for (int k = 0; k < kMovers; ++k) {
        engine::GameObject& o = world.CreateGameObject("walker");
        auto& w = o.AddComponent<Walker>();
        bool alongX = k % 2 == 0;
        int line = (k / 2) % kSide;
        // Between two rows of zones, offset so that the walker brushes them.
        float offset = line * kSpacing + kSpacing * 0.5f - 0.6f;
        w.from = alongX ? glm::vec3(0, 1, offset) : glm::vec3(offset, 1, 0);
        w.dir = alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        w.s = static_cast<float>(k) * 1.7f;
        o.transform().SetPosition(w.from);
        o.AddComponent<engine::SphereCollider>(0.5f);
        o.AddComponent<engine::Rigidbody>().isKinematic = true;
    }
    for (int n = 0; n < kObjects - kMovers; ++n) {
        engine::GameObject& o = world.CreateGameObject("zone");
        o.transform().SetPosition(Place(n % kSide, n / kSide));
        o.AddComponent<Listener>();
        o.AddComponent<engine::BoxCollider>(glm::vec3(2.0f), n % 4 != 0);  // mostly triggers, some solid props
    }
}

// The rest of the town: still props and zones around the busy square.
void BuildStillTown(engine::World& world) {
    int placed = 0;
    for (int ring = 0; placed < kStill; ++ring) {
        int side = kSide + 2 * (ring + 1);
        int lo = -(ring + 1);
        for (int i = lo; i < lo + side && placed < kStill; ++i)
            for (int j = lo; j < lo + side && placed < kStill; ++j) {
                bool onRing = i == lo || j == lo || i == lo + side - 1 || j == lo + side - 1;
                if (!onRing) continue;
                engine::GameObject& o = world.CreateGameObject("prop");
                o.transform().SetPosition(Place(i, j));
                o.AddComponent<Listener>();
                if (placed % 3 == 0)
                    o.AddComponent<engine::SphereCollider>(1.0f, true);
                else
                    o.AddComponent<engine::BoxCollider>(glm::vec3(2.0f, 3.0f, 2.0f));
                ++placed;
            }
    }
}

double g_baseFrameUs = 0.0;

void RunFrames(benchmark::State& state, bool withStillTown) {
    auto world = std::make_unique<engine::World>();
    BuildBusyTown(*world);
    if (withStillTown) BuildStillTown(*world);
    for (int i = 0; i < 120; ++i) world->Step(1.0f / 60.0f);  // past every Start, lists settled

    g_contacts = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) world->Step(1.0f / 60.0f);
    auto end = std::chrono::steady_clock::now();

    double frames = static_cast<double>(state.iterations());
    double frameUs = std::chrono::duration<double, std::micro>(end - begin).count() / frames;
    state.counters["frame_us"] = frameUs;
    state.counters["contacts/frame"] = g_contacts / frames;
    state.counters["colliders"] = static_cast<double>(world->GetSystem<engine::PhysicsSystem>().colliderCount());
    if (!withStillTown)
        g_baseFrameUs = frameUs;
    else if (g_baseFrameUs > 0.0)
        state.counters["vs_5k"] = frameUs / g_baseFrameUs;
    world.reset();
}

void BM_Frame_Town5k(benchmark::State& state) { RunFrames(state, false); }
void BM_Frame_Town5kWith50kStill(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_Frame_Town5k)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Frame_Town5kWith50kStill)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
