// Trigger detection beside Box2D 2.4.1, on the same work in one process: a
// field of static boxes (solid) and spheres (triggers) on a 4 m lattice, and
// 200 trigger spheres moved by code along lanes through it, wrapping round at
// the far edge. Box2D is 2D, so the field lies on the ground plane: every
// shape is centred at the same height and the movers' lanes are placed so
// that a box is only ever met on a face (never near a corner, where Box2D's
// rounded polygon skin would differ from our sharp box). Enters and exits are
// counted on both sides and must agree.
//
// Each step is timed for us, for Box2D's world (dynamic bodies with sensor
// fixtures moving at their lane's velocity: the normal way to run sensors),
// and for Box2D's bare dynamic tree with an exact overlap test and a
// sorted pair list, in turn, so that the machine's noise falls on all three.
//
// The Sleep cases add 50,000 bodies lying asleep far from the field (trash
// pieces resting in the town) to both engines, and time a second copy of our
// world without them in turns with the first: a sleeper should cost nothing.
//
// Counters: ns_per_mover (ours, per mover per step), box2d_ns_per_mover
// (Box2D's world), ratio (ours over Box2D's world), tree_ns_per_mover and
// tree_ratio (Box2D's bare tree), events (enters plus exits per step);
// Sleep cases: awake_ns_per_mover (our world without sleepers) and
// sleep_cost (ns_per_mover over awake_ns_per_mover).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 4.0f;  // metres between statics
constexpr float kHalf = 1.0f;     // half size of a static box, radius of a static sphere
constexpr float kMoverRadius = 0.5f;
constexpr float kHeight = 1.0f;  // y of every centre in our world
constexpr int kMovers = 200;
constexpr float kSleeperGap = 2.0f;  // sleepers lie this far apart, touching nothing
constexpr float kSleeperRadius = 0.25f;
constexpr float kSleeperX = 5000.0f;  // where the sleepers lie, far from the field
constexpr int kWarmUp = 40;           // untimed steps first: our sleepers fall asleep in 30

// One mover's lane: it runs along x at a fixed z, at its own speed.
struct Lane {
    float z;
    float x0;
    float speed;  // m/s
};

// The work both engines do, in plain numbers.
struct Field {
    int side = 0;  // statics per row
    float length = 0.0f;
    std::vector<Lane> lanes;

    explicit Field(int statics) {
        side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(statics))));
        length = side * kSpacing;
        // Offsets from a row of statics: through the middle, off the middle
        // while still on a box's face, and halfway between rows (no contact).
        const float offsets[] = {0.0f, 0.35f, -0.7f, 0.8f, kSpacing * 0.5f};
        for (int m = 0; m < kMovers; ++m) {
            int row = (m * 7919) % side;
            float z = row * kSpacing + offsets[m % 5];
            float x0 = static_cast<float>((m * 104729) % 1000) / 1000.0f * length - kSpacing * 0.5f;
            float speed = 3.0f + static_cast<float>(m % 9);  // 3 to 11 m/s
            lanes.push_back({z, x0, speed});
        }
    }
    bool IsBox(int i, int j) const { return (i + j) % 2 == 0; }
    float WrapAt() const { return length + kSpacing * 0.5f; }
    float WrapLength() const { return length + kSpacing; }
    int Statics(int wanted) const { return std::min(wanted, side * side); }
};

// Where the movers are along their lanes. Every engine advances its own copy
// with the same float arithmetic Box2D's integrator uses (x += dt * v), so all
// three see the same positions to the last bit.
struct MoverXs {
    std::vector<float> x;
    explicit MoverXs(const Field& f) {
        for (const Lane& l : f.lanes) x.push_back(l.x0);
    }
    void Advance(const Field& f) {
        for (size_t m = 0; m < x.size(); ++m) {
            x[m] += kDt * f.lanes[m].speed;
            if (x[m] > f.WrapAt()) x[m] -= f.WrapLength();
        }
    }
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double, std::nano>(Clock::now() - t0).count(); }

// ---- ours --------------------------------------------------------------------

struct Tally {
    int64_t enters = 0;
    int64_t exits = 0;
};

// On each mover: counts a contact once (a mover meeting a mover hears it on
// both sides, so only the lower id counts it). Movers sit on their own layer.
constexpr int kMoverLayer = 1;
class MoverCount : public engine::Component {
public:
    Tally* tally = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        if (Counts(other)) ++tally->enters;
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (Counts(other)) ++tally->exits;
    }

private:
    bool Counts(engine::Collider& other) const {
        const engine::GameObject& o = other.gameObject();
        return o.layer != kMoverLayer || gameObject().Id().index < o.Id().index;
    }
};

class Ours {
public:
    Ours(const Field& f, int statics, int sleepers) : _field(f), _xs(f) {
        int placed = 0;
        for (int j = 0; j < f.side && placed < statics; ++j)
            for (int i = 0; i < f.side && placed < statics; ++i, ++placed) {
                engine::GameObject& o = world.CreateGameObject("static");
                o.transform().SetPosition({i * kSpacing, kHeight, j * kSpacing});
                if (f.IsBox(i, j))
                    o.AddComponent<engine::BoxCollider>(glm::vec3(2.0f * kHalf), false);
                else
                    o.AddComponent<engine::SphereCollider>(kHalf, true);
            }
        for (int m = 0; m < kMovers; ++m) {
            engine::GameObject& o = world.CreateGameObject("mover");
            o.layer = kMoverLayer;
            o.transform().SetPosition({_xs.x[m], kHeight, f.lanes[m].z});
            o.AddComponent<engine::SphereCollider>(kMoverRadius, true);
            o.AddComponent<engine::Rigidbody>().isKinematic = true;
            o.AddComponent<MoverCount>().tally = &tally;
            _movers.push_back(&o.transform());
        }
        int row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sleepers))));
        for (int s = 0; s < sleepers; ++s) {
            engine::GameObject& o = world.CreateGameObject("sleeper");
            o.transform().SetPosition({kSleeperX + (s % row) * kSleeperGap, kSleeperRadius, (s / row) * kSleeperGap});
            o.AddComponent<engine::SphereCollider>(kSleeperRadius, true);
            o.AddComponent<engine::Rigidbody>();
        }
        for (int i = 0; i < kWarmUp; ++i) Step();
        tally = {};
    }

    void Step() {
        _xs.Advance(_field);
        for (int m = 0; m < kMovers; ++m) _movers[m]->SetPosition({_xs.x[m], kHeight, _field.lanes[m].z});
        world.Step(kDt);
    }

    engine::World world;
    Tally tally;

private:
    const Field& _field;
    MoverXs _xs;
    std::vector<engine::Transform*> _movers;
};

// ---- Box2D's world with sensors ---------------------------------------------

class Box2DWorld : public b2ContactListener {
public:
    Box2DWorld(const Field& f, int statics, int sleepers) : _field(f), _world(b2Vec2(0.0f, 0.0f)) {
        _world.SetContactListener(this);
        int placed = 0;
        for (int j = 0; j < f.side && placed < statics; ++j)
            for (int i = 0; i < f.side && placed < statics; ++i, ++placed) {
                b2BodyDef bd;
                bd.position.Set(i * kSpacing, j * kSpacing);
                b2Body* body = _world.CreateBody(&bd);
                b2FixtureDef fd;
                b2PolygonShape box;
                b2CircleShape circle;
                if (f.IsBox(i, j)) {
                    // The skin Box2D puts round every polygon is taken off the
                    // box, so its faces sit where ours do.
                    box.SetAsBox(kHalf - b2_polygonRadius, kHalf - b2_polygonRadius);
                    fd.shape = &box;
                } else {
                    circle.m_radius = kHalf;
                    fd.shape = &circle;
                    fd.isSensor = true;
                }
                body->CreateFixture(&fd);
            }
        for (int m = 0; m < kMovers; ++m) {
            b2BodyDef bd;
            bd.allowSleep = false;
            bd.position.Set(f.lanes[m].x0, f.lanes[m].z);
            bd.linearVelocity.Set(f.lanes[m].speed, 0.0f);
            _movers.push_back(AddSensorBall(bd, kMoverRadius));
        }
        int row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sleepers))));
        for (int s = 0; s < sleepers; ++s) {
            b2BodyDef bd;
            bd.awake = false;
            bd.position.Set(kSleeperX + (s % row) * kSleeperGap, (s / row) * kSleeperGap);
            AddSensorBall(bd, kSleeperRadius);
        }
        // Box2D updates contacts at the start of a step, from where the
        // bodies were before it moves them: one step more here, and from
        // then on each of its steps looks at the positions ours does.
        for (int i = 0; i < kWarmUp + 1; ++i) Step();
        tally = {};
    }

    void Step() {
        _world.Step(kDt, 8, 3);
        for (int m = 0; m < kMovers; ++m) {
            b2Vec2 p = _movers[m]->GetPosition();
            if (p.x > _field.WrapAt()) _movers[m]->SetTransform({p.x - _field.WrapLength(), p.y}, 0.0f);
        }
    }

    void BeginContact(b2Contact*) override { ++tally.enters; }
    void EndContact(b2Contact*) override { ++tally.exits; }

    Tally tally;

private:
    // A dynamic body with one sensor circle: a mover or a sleeper.
    b2Body* AddSensorBall(b2BodyDef& bd, float radius) {
        bd.type = b2_dynamicBody;
        b2Body* body = _world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        body->CreateFixture(&fd);
        return body;
    }

    const Field& _field;
    b2World _world;
    std::vector<b2Body*> _movers;
};

// ---- Box2D's bare dynamic tree ------------------------------------------------

class Box2DTree {
public:
    Box2DTree(const Field& f, int statics) : _field(f), _xs(f) {
        int placed = 0;
        for (int j = 0; j < f.side && placed < statics; ++j)
            for (int i = 0; i < f.side && placed < statics; ++i, ++placed) {
                Item it;
                it.xf.Set({i * kSpacing, j * kSpacing}, 0.0f);
                it.isBox = f.IsBox(i, j);
                it.box.SetAsBox(kHalf - b2_polygonRadius, kHalf - b2_polygonRadius);
                it.circle.m_radius = kHalf;
                _items.push_back(it);
            }
        for (int m = 0; m < kMovers; ++m) {
            Item it;
            it.xf.Set({_xs.x[m], f.lanes[m].z}, 0.0f);
            it.circle.m_radius = kMoverRadius;
            it.mover = true;
            _items.push_back(it);
        }
        for (size_t k = 0; k < _items.size(); ++k) {
            Item& it = _items[k];
            b2AABB box;
            it.shape()->ComputeAABB(&box, it.xf, 0);
            it.proxy = _tree.CreateProxy(box, reinterpret_cast<void*>(k));
        }
        _firstMover = static_cast<int>(_items.size()) - kMovers;
        for (int i = 0; i < kWarmUp; ++i) Step();
        tally = {};
    }

    void Step() {
        _xs.Advance(_field);
        for (int m = 0; m < kMovers; ++m) {
            Item& it = _items[_firstMover + m];
            b2Vec2 from = it.xf.p;
            it.xf.Set({_xs.x[m], _field.lanes[m].z}, 0.0f);
            b2AABB box;
            it.shape()->ComputeAABB(&box, it.xf, 0);
            _tree.MoveProxy(it.proxy, box, it.xf.p - from);
        }
        _now.clear();
        for (int m = 0; m < kMovers; ++m) {
            _self = _firstMover + m;
            b2AABB box;
            _items[_self].shape()->ComputeAABB(&box, _items[_self].xf, 0);
            _tree.Query(this, box);
        }
        std::sort(_now.begin(), _now.end());
        // Pairs in one list and not the other are enters or exits.
        size_t i = 0, j = 0;
        while (i < _last.size() || j < _now.size()) {
            if (j == _now.size() || (i < _last.size() && _last[i] < _now[j]))
                ++tally.exits, ++i;
            else if (i == _last.size() || _now[j] < _last[i])
                ++tally.enters, ++j;
            else
                ++i, ++j;
        }
        _last.swap(_now);
    }

    bool QueryCallback(int32 proxy) {
        int other = static_cast<int>(reinterpret_cast<uintptr_t>(_tree.GetUserData(proxy)));
        if (other == _self) return true;
        if (_items[other].mover && other < _self) return true;  // found from the other side
        const Item& a = _items[_self];
        const Item& b = _items[other];
        if (b2TestOverlap(a.shape(), 0, b.shape(), 0, a.xf, b.xf))
            _now.emplace_back(std::min(_self, other), std::max(_self, other));
        return true;
    }

    Tally tally;

private:
    struct Item {
        b2Transform xf;
        b2PolygonShape box;
        b2CircleShape circle;
        int32 proxy = -1;
        bool isBox = false;
        bool mover = false;
        const b2Shape* shape() const { return isBox ? static_cast<const b2Shape*>(&box) : &circle; }
    };
    const Field& _field;
    MoverXs _xs;
    b2DynamicTree _tree;
    std::vector<Item> _items;
    std::vector<std::pair<int, int>> _now, _last;
    int _firstMover = 0;
    int _self = 0;
};

// ---- the cases ------------------------------------------------------------------

// Runs kBatch timed steps of each engine in turn, each batch after one step
// left out of the timing: the engine that runs right after another's sweep
// over all its bodies would find a cold cache, and the figure is about the
// step, not about whoever ran before it.
constexpr int kBatch = 32;
void TimeInTurn(std::initializer_list<std::function<void()>> runs, std::initializer_list<double*> totals) {
    const auto* run = runs.begin();
    double* const* total = totals.begin();
    for (size_t i = 0; i < runs.size(); ++i) {
        run[i]();
        auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) run[i]();
        *total[i] += Since(t0);
    }
}

void Report(benchmark::State& state, double ours, double box2d, double tree, int64_t steps) {
    double per = static_cast<double>(steps) * kMovers;
    state.counters["ns_per_mover"] = ours / per;
    state.counters["box2d_ns_per_mover"] = box2d / per;
    state.counters["ratio"] = ours / box2d;
    if (tree > 0.0) {
        state.counters["tree_ns_per_mover"] = tree / per;
        state.counters["tree_ratio"] = ours / tree;
    }
}

bool Agree(benchmark::State& state, const Tally& ours, const Tally& theirs, const char* what) {
    if (ours.enters == theirs.enters && ours.exits == theirs.exits) return true;
    std::string msg = std::string("enters/exits differ from ") + what + ": ours " + std::to_string(ours.enters) + "/" +
                      std::to_string(ours.exits) + ", theirs " + std::to_string(theirs.enters) + "/" +
                      std::to_string(theirs.exits);
    state.SkipWithError(msg.c_str());
    return false;
}

void BM_Triggers(benchmark::State& state) {
    int statics = static_cast<int>(state.range(0));
    Field field(statics);
    Ours ours(field, statics, 0);
    Box2DWorld world(field, statics, 0);
    Box2DTree tree(field, statics);
    double tOurs = 0, tWorld = 0, tTree = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        TimeInTurn({[&] { ours.Step(); }, [&] { world.Step(); }, [&] { tree.Step(); }}, {&tOurs, &tWorld, &tTree});
        steps += kBatch;
    }
    if (!Agree(state, ours.tally, world.tally, "Box2D's world") ||
        !Agree(state, ours.tally, tree.tally, "Box2D's tree"))
        return;
    Report(state, tOurs, tWorld, tTree, steps);
    state.counters["events"] =
        static_cast<double>(ours.tally.enters + ours.tally.exits) / static_cast<double>(steps / kBatch * (kBatch + 1));
}
BENCHMARK(BM_Triggers)->ArgName("statics")->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Our two worlds (with and without sleepers) take turns; Box2D's world runs
// the same steps after them. Box2D sweeps all its 100,000 bodies each step,
// which leaves the caches cold for whatever runs next, and that would land on
// one of ours rather than on the step being measured.
void BM_TriggersSleep(benchmark::State& state) {
    int statics = static_cast<int>(state.range(0));
    int sleepers = static_cast<int>(state.range(1));
    Field field(statics);
    Ours ours(field, statics, sleepers);
    Ours awake(field, statics, 0);
    Box2DWorld world(field, statics, sleepers);
    double tOurs = 0, tAwake = 0, tWorld = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        TimeInTurn({[&] { ours.Step(); }, [&] { awake.Step(); }}, {&tOurs, &tAwake});
        steps += kBatch;
    }
    auto t0 = Clock::now();
    for (int64_t i = 0; i < steps / kBatch * (kBatch + 1); ++i) world.Step();
    tWorld = Since(t0) * static_cast<double>(kBatch) / (kBatch + 1);
    if (!Agree(state, ours.tally, world.tally, "Box2D's world") ||
        !Agree(state, ours.tally, awake.tally, "our awake run"))
        return;
    Report(state, tOurs, tWorld, 0.0, steps);
    state.counters["awake_ns_per_mover"] = tAwake / (static_cast<double>(steps) * kMovers);
    state.counters["sleep_cost"] = tOurs / tAwake;
    state.counters["awake_bodies"] =
        static_cast<double>(ours.world.GetSystem<engine::PhysicsSystem>().awakeBodyCount());
}
BENCHMARK(BM_TriggersSleep)
    ->ArgNames({"statics", "sleepers"})
    ->Args({5000, 50000})
    ->Args({50000, 50000})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
