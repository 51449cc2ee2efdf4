// What a frame of the town costs when every frame is drawn, as the window
// draws it: the autopilot plays (seed 1) to a stage of a game headless, then
// plays on for ten seconds of game time while every frame is stepped, drawn
// at 540 x 960, shown in the (invisible) window and finished. Stages: the
// start of a game, ten minutes in, an hour in, and the whole town unlocked
// (the developer unlock-all a minute in, then two minutes of play).
// Counters, over the frames drawn: p50_ms, p90_ms, p99_ms, max_ms (the whole
// frame: step, draw, show, finish), render_p50_ms and render_p99_ms (the draw
// and show alone), cpu_ms (CPU time of the whole process per frame, the
// software renderer's threads included: steadier than wall time on a busy
// machine), step_ms (mean), draw_calls, instances, triangles and
// shadow_triangles (the last frame's).
// Needs a display (run under xvfb-run); without one it reports an error.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include <sys/resource.h>
#include <vector>

#include "bench/BenchGame.h"
#include "game/core/GameController.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 600;  // ten seconds at the fixed step

// CPU seconds of the whole process so far, the renderer's threads included.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void BM_TownFrames(benchmark::State& state, double playSeconds, bool unlockAll) {
    if (!platform::GlWindow::DisplayAvailable()) {
        state.SkipWithError("no display (DISPLAY is not set): run under xvfb-run -a");
        return;
    }
    bench::GlContext& gl = bench::GlContext::Get(kWidth, kHeight);
    if (!gl.ready) {
        state.SkipWithError("no OpenGL ES 3.0 context, or the renderer's shaders do not build");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        bench::AutopilotGame game("townframes");
        engine::World& world = game.world();
        if (unlockAll) {
            game.Play(60.0);
            if (game::GameController* gc = game::GameController::Instance) gc->DebugUnlockAll();
            game.Play(120.0);
        } else {
            game.Play(playSeconds);
        }
        // A second drawn first: meshes uploaded, buffers grown.
        for (int i = 0; i < 60; ++i) {
            game.Play(game.run.fixedStep);
            gl.renderer.Render(world, kWidth, kHeight);
        }
        glFinish();

        std::vector<double> frames, draws;
        frames.reserve(kFrames);
        draws.reserve(kFrames);
        double stepMs = 0.0;
        const double cpuBefore = ProcessCpuSeconds();
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            game.Play(game.run.fixedStep);
            auto t1 = Clock::now();
            gl.renderer.Render(world, kWidth, kHeight);
            gl.renderer.Present(kWidth, kHeight);
            gl.window.SwapBuffers();
            glFinish();
            auto t2 = Clock::now();
            stepMs += ms(t1 - t0);
            frames.push_back(ms(t2 - t0));
            draws.push_back(ms(t2 - t1));
        }
        const double cpuMs = (ProcessCpuSeconds() - cpuBefore) * 1e3 / kFrames;
        const render::Renderer::Stats& s = gl.renderer.stats();
        state.counters["p50_ms"] = Percentile(frames, 0.5);
        state.counters["p90_ms"] = Percentile(frames, 0.9);
        state.counters["p99_ms"] = Percentile(frames, 0.99);
        state.counters["max_ms"] = Percentile(frames, 1.0);
        state.counters["render_p50_ms"] = Percentile(draws, 0.5);
        state.counters["render_p99_ms"] = Percentile(draws, 0.99);
        state.counters["cpu_ms"] = cpuMs;
        state.counters["step_ms"] = stepMs / kFrames;
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["instances"] = s.instances;
        state.counters["triangles"] = static_cast<double>(s.triangles);
        state.counters["shadow_triangles"] = static_cast<double>(s.shadowTriangles);
    }
}

BENCHMARK_CAPTURE(BM_TownFrames, start, 5.0, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TownFrames, ten_minutes, 600.0, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TownFrames, hour, 3600.0, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TownFrames, whole_town, 0.0, true)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
