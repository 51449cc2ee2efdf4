// The headless loop: the world steps at a fixed step as fast as the CPU
// allows, with no window, no sound device and no real time.
#include <chrono>
#include <cmath>

#include "platform/Platform.h"

namespace platform {

RunResult RunHeadless(engine::World& world, const RunOptions& options) {
    RunResult r;
    auto begin = std::chrono::steady_clock::now();
    const double seconds = options.seconds < 0 ? 60.0 : options.seconds;
    const int64_t frames = static_cast<int64_t>(std::llround(seconds / options.fixedStep));
    for (int64_t i = 0; i < frames; ++i) {
        if (options.beforeFrame) options.beforeFrame(world);
        world.Step(options.fixedStep);
        ++r.frames;
    }
    r.gameSeconds = static_cast<double>(r.frames) * options.fixedStep;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return r;
}

}  // namespace platform
