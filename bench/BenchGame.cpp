/*
 * Sets up a game or a GL context for a benchmark to run on. The data folder and settings are
 * process-wide, so the constructor points them at an emptied folder before it makes the world, and
 * Play then carries the same world on from where the last call left it.
 */
#include "bench/BenchGame.h"

#include <unistd.h>

#include "app/HeadlessGame.h"
#include "content/icons/IconAtlas.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

namespace bench {

AutopilotGame::AutopilotGame(const std::string& name, uint32_t seed) {
    _dir = std::filesystem::temp_directory_path() / ("rubbleton-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    engine::DataFolder::SetPath(_dir);
    engine::SettingsStore::ResetForTests();
    engine::Analytics::Install(nullptr);
    _world = std::make_unique<engine::World>();
    app::StartHeadlessNewGame(*_world, seed);
    run.beforeFrame = [this](engine::World& w) { pilot.BeforeFrame(w); };
}

AutopilotGame::~AutopilotGame() {
    // The world goes first, while its data folder still exists; the error code keeps a failed
    // removal from throwing out of the destructor.
    _world.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

platform::RunResult AutopilotGame::Play(double seconds) {
    run.seconds = seconds;
    return platform::RunHeadless(*_world, run);
}

GlContext::GlContext(int width, int height) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    if (!window.Open({width, height, false, "rubbleton_bench"})) return;
    if (!renderer.Init()) return;
    const engine::SpriteAtlas& icons = content::IconAtlas::Get();
    renderer.SetSpriteAtlas(icons.width, icons.height, icons.pixels.data());
    ready = true;
}

// Only the first call's size counts; later calls get that same context whatever they pass.
GlContext& GlContext::Get(int width, int height) {
    static GlContext context(width, height);
    return context;
}

}  // namespace bench
