// An hour of the town played by the autopilot, headless, as `rubbleton
// --headless --autopilot --seed 1` plays it: how fast the first ten minutes
// go (the slowest part of a game: the most trash lies about), and whether
// anything grows with play time (scene objects after ten minutes and after an
// hour, and empty pile roots left behind).
// Counters: x_realtime_10min (game seconds per wall second over the first ten
// minutes), x_realtime_hour, objects_10min, objects_60min, empty_piles_10min,
// empty_piles_60min.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "autopilot/Autopilot.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "platform/Platform.h"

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
    auto dir = std::filesystem::temp_directory_path() / ("rubbleton-longrun-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetPath(dir);
        engine::SettingsStore::ResetForTests();
        engine::Application::isHeadless = true;
        engine::AudioSystem::SetHeadless(true);
        engine::Analytics::Install(nullptr);
        engine::Random::InitState(1);
        engine::World world;
        engine::AdNetwork::Of(world);
        content::RegisterScenes(world, content::SceneOptions{true});
        world.LoadScene(0);
        platform::RunOptions run;
        engine::Canvas::SetScreenSize(run.width, run.height);
        autopilot::Autopilot pilot;
        run.beforeFrame = [&](engine::World& w) { pilot.BeforeFrame(w); };

        run.seconds = 600.0;
        platform::RunResult first = platform::RunHeadless(world, run);
        state.counters["x_realtime_10min"] = first.gameSeconds / first.wallSeconds;
        state.counters["objects_10min"] = static_cast<double>(world.ObjectCount());
        state.counters["empty_piles_10min"] = EmptyPileRoots(world);

        run.seconds = 3000.0;
        platform::RunResult rest = platform::RunHeadless(world, run);
        state.counters["x_realtime_hour"] =
            (first.gameSeconds + rest.gameSeconds) / (first.wallSeconds + rest.wallSeconds);
        state.counters["objects_60min"] = static_cast<double>(world.ObjectCount());
        state.counters["empty_piles_60min"] = EmptyPileRoots(world);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HourOfAutopilot)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
