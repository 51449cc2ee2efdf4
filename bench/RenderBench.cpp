// What a rendered frame of the showcase street costs at 540 x 960 on this
// machine's GL ES (Mesa's software renderer under Xvfb): the world's step and
// the whole frame drawn (shadow map, meshes, sky, water, particles, UI) and
// finished, once with the street as it is and once with 2,000 litter props
// more in front of the camera. Goals for the 2,000: at most 60 draw calls and
// at least 60 frames per second. Counters: frame_ms (step + render), render_ms,
// fps, draw_calls, instances (mesh copies drawn), shadow_casters.
// Needs a display (run under xvfb-run); without one it reports an error and
// measures nothing.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>

#include "bench/BenchGame.h"
#include "content/showcase/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_RenderShowcase(benchmark::State& state) {
    if (!platform::GlWindow::DisplayAvailable()) {
        state.SkipWithError("no display (DISPLAY is not set): run under xvfb-run -a");
        return;
    }
    engine::AudioSystem::SetHeadless(true);
    bench::GlContext& context = bench::GlContext::Get(kWidth, kHeight);
    if (!context.ready) {
        state.SkipWithError("no OpenGL ES 3.0 context, or the renderer's shaders do not build");
        return;
    }
    render::Renderer& renderer = context.renderer;

    engine::Time::Reset();
    auto world = std::make_unique<engine::World>();
    world->MakeCurrent();
    engine::Canvas::SetScreenSize(kWidth, kHeight);
    content::BuildShowcase(*world, {static_cast<int>(state.range(0)), 7});
    const float step = 1.0f / 60.0f;
    // Settle: first uploads, particles running, the camera in place.
    for (int i = 0; i < 30; ++i) {
        world->Step(step);
        renderer.Render(*world, kWidth, kHeight);
    }
    glFinish();

    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0.0, renderSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world->Step(step);
        auto t1 = Clock::now();
        renderer.Render(*world, kWidth, kHeight);
        glFinish();  // the frame counts once the pixels are there
        auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        renderSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    const auto& s = renderer.stats();
    double frame = frames ? (stepSeconds + renderSeconds) / frames : 0.0;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["render_ms"] = frames ? renderSeconds / frames * 1e3 : 0.0;
    state.counters["fps"] = frame > 0.0 ? 1.0 / frame : 0.0;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["shadow_casters"] = s.shadowCasters;
    world.reset();
}

}  // namespace

BENCHMARK(BM_RenderShowcase)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
