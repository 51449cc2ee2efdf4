// What one frame of the play scene costs while the player vacuums: the town
// as built, every spawn point filled, the character circling through ZoneA's
// piles on a held joystick (the bag is emptied whenever it fills, so the
// vacuum never stops). The second and third cases add piles on the far
// islands, where the player never comes: a frame should hardly notice them.
// The last case is the first with the bodies of resting pieces switched off,
// to show what the per-piece Rigidbody costs.
// Counters: ms_frame (mean wall time of one World::Step, refills left out),
// pieces (trash pieces in the town at the start), collected_per_s (pieces of
// normal trash that reached the bag per second of game time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/Town.h"
#include "content/TrashTemplates.h"
#include "content/town/TownLayout.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"
#include "game/player/GarbageParent.h"
#include "game/player/TrashController.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class TownRun {
public:
    TownRun(int farPiles, bool bodies) {
        _dir = std::filesystem::temp_directory_path() / ("rubbleton-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        engine::DataFolder::SetPath(_dir);
        engine::SettingsStore::ResetForTests();
        engine::Analytics::Install(nullptr);
        engine::Random::InitState(1);
        world.CreateGameObject("EventsManager").AddComponent<game::EventsManager>();
        content::BuildPlayScene(world);
        // Far piles go on the islands past the four stores, round their middles.
        int placed = 0;
        for (int a = 0; placed < farPiles; a = (a + 1) % content::TownLayout::kAreas) {
            if (content::TownLayout::Area(a).bridgeNumber < 4) continue;
            float angle = 0.7f * static_cast<float>(placed);
            float r = 3.0f + static_cast<float>(placed % 4) * 2.0f;
            content::GarbageSpawnPointSettings s;
            world.Instantiate(content::GarbageSpawnPoint(s),
                              content::TownLayout::At(a, {std::cos(angle) * r, 0.0f, std::sin(angle) * r}));
            ++placed;
        }
        world.Step(kStep);
        Refill();
        world.Step(kStep);
        for (auto* t : world.FindObjectsOfType<game::TrashController>()) {
            ++pieces;
            auto* b = t->GetComponent<engine::Rigidbody>();
            if (!bodies && b) b->SetEnabled(false);
        }
        auto& input = world.GetSystem<engine::EventSystem>();
        input.PointerDown(0, _press);
        world.Step(kStep);
    }
    ~TownRun() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // One frame: the finger turns a little on the joystick, so the character
    // walks a circle about four metres across through the piles.
    void Frame() {
        if (++_frame % 30 == 0) Refill();
        _angle += 0.02f;
        world.GetSystem<engine::EventSystem>().PointerMove(
            0, _press + glm::vec2(std::cos(_angle), std::sin(_angle)) * 110.0f);
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kStep);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game::GameController* gc = game::GameController::Instance;
        if (gc && gc->trash >= gc->maxTrash - 1) {
            collected += gc->trash;
            gc->trash = 0;
        }
    }
    // Points the player emptied get a fresh pile (outside the timed step):
    // the town stays full however long the benchmark runs.
    void Refill() {
        for (auto* p : world.FindObjectsOfType<game::GarbageParent>())
            if (!p->GetIsFilled()) p->SpawnGarbage();
    }
    int Collected() const {
        game::GameController* gc = game::GameController::Instance;
        return collected + (gc ? gc->trash : 0);
    }

    engine::World world;
    int pieces = 0;
    int collected = 0;
    double stepSeconds = 0.0;

private:
    int _frame = 0;
    std::filesystem::path _dir;
    glm::vec2 _press{540.0f, 600.0f};
    float _angle = 3.14159f;  // heading west, so the circle runs through the piles south of the start
};

void BM_TownFrame(benchmark::State& state, bool bodies) {
    TownRun run(static_cast<int>(state.range(0)), bodies);
    // A second of play first, so the timed frames see the vacuum at work.
    for (int i = 0; i < 60; ++i) run.Frame();
    const int collectedBefore = run.Collected();
    run.stepSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        run.Frame();
        ++frames;
    }
    const double seconds = run.stepSeconds;
    state.counters["ms_frame"] = frames ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["pieces"] = run.pieces;
    state.counters["collected_per_s"] =
        frames ? (run.Collected() - collectedBefore) / (static_cast<double>(frames) * kStep) : 0.0;
}

BENCHMARK_CAPTURE(BM_TownFrame, bodies, true)
    ->Arg(0)
    ->Arg(40)
    ->Arg(160)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TownFrame, resting_without_bodies, false)
    ->Arg(0)
    ->Arg(160)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
