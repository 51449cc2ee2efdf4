// Pieces the benchmarks share: a game of the town set up as `rubbleton
// --headless --autopilot --seed 1` sets it up (its own data folder, removed
// afterwards), and one GL window with a renderer for the benchmarks that draw.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "platform/Platform.h"
#include "platform/desktop/GlWindow.h"
#include "render/Renderer.h"

namespace bench {

// A fresh game in the splash scene, with the autopilot's finger wired into
// `run.beforeFrame`. One at a time: it owns the process-wide data folder.
class AutopilotGame {
public:
    explicit AutopilotGame(const std::string& name, uint32_t seed = 1);
    ~AutopilotGame();
    AutopilotGame(const AutopilotGame&) = delete;
    AutopilotGame& operator=(const AutopilotGame&) = delete;

    // Plays `seconds` of game time headless at the fixed step.
    platform::RunResult Play(double seconds);

    engine::World& world() { return *_world; }
    autopilot::Autopilot pilot;
    platform::RunOptions run;

private:
    std::filesystem::path _dir;
    std::unique_ptr<engine::World> _world;  // made once the process-wide settings are in place
};

// One invisible window and renderer for every run of a process: the
// benchmark library calls a case several times, and a context per call would
// measure start-up. `ready` is false (with a log line) without a display.
struct GlContext {
    platform::GlWindow window;
    render::Renderer renderer;
    bool ready = false;
    static GlContext& Get(int width, int height);

private:
    GlContext(int width, int height);
};

}  // namespace bench
