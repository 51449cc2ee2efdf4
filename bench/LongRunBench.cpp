// An hour of the town played by the autopilot, headless, as `rubbleton
// --headless --autopilot --seed 1` plays it: how fast the first ten minutes
// go (the slowest part of a game: the most trash lies about), and whether
// anything grows with play time (scene objects after ten minutes and after an
// hour, and empty pile roots left behind).
// Counters: x_realtime_10min (game seconds per wall second over the first ten
// minutes), x_realtime_hour, objects_10min, objects_60min, empty_piles_10min,
// empty_piles_60min.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

namespace {

// Root objects named as pile templates name them, with nothing left under them.
int EmptyPileRoots(const engine::World& world) {
    int n = 0;
    for (auto& o : world.objects())
        if (!o->IsDestroying() && !o->transform().parent() && o->name.rfind("TrashPile", 0) == 0 &&
            o->transform().childCount() == 0)
            ++n;
    return n;
}

void BM_HourOfAutopilot(benchmark::State& state) {
    for (auto _ : state) {
        bench::AutopilotGame game("longrun");
        engine::World& world = game.world();

        platform::RunResult first = game.Play(600.0);
        state.counters["x_realtime_10min"] = first.gameSeconds / first.wallSeconds;
        state.counters["objects_10min"] = static_cast<double>(world.ObjectCount());
        state.counters["empty_piles_10min"] = EmptyPileRoots(world);

        platform::RunResult rest = game.Play(3000.0);
        state.counters["x_realtime_hour"] =
            (first.gameSeconds + rest.gameSeconds) / (first.wallSeconds + rest.wallSeconds);
        state.counters["objects_60min"] = static_cast<double>(world.ObjectCount());
        state.counters["empty_piles_60min"] = EmptyPileRoots(world);
    }
}
BENCHMARK(BM_HourOfAutopilot)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
