// How long a player waits for the game's first frame: the game is started as
// a new process (a fresh data folder, `--seconds 0`, so it closes after one
// frame) and timed from the start until it says its first frame is on screen
// (its "[desktop] first frame on screen" line on stderr). RB_LAUNCH_BINARY
// names another build to time instead of this one's.
// Counters, over ten launches: first_frame_ms (median, timed from outside, the
// process's start included), first_frame_min_ms, reported_ms (median of the
// game's own figure, which starts at its static start-up).
// Needs a display (run under xvfb-run); without one it reports an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/GlWindow.h"

extern char** environ;

namespace {

struct Launch {
    double firstFrameMs = -1.0;  // < 0: the line never came
    double reportedMs = -1.0;
};

Launch LaunchOnce(const std::string& binary, const std::filesystem::path& dataDir) {
    using Clock = std::chrono::steady_clock;
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string dir = dataDir.string();
    std::vector<std::string> args = {binary, "--seconds", "0", "--data-dir", dir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Launch out;
    auto begin = Clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return out;
    }
    const std::string marker = "first frame on screen ";
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        size_t at = text.find(marker);
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            out.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            out.reportedMs = std::strtod(text.c_str() + at + marker.size(), nullptr);
            break;
        }
    }
    // The rest of its output is not waited for: it closes after that frame.
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {}
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!platform::GlWindow::DisplayAvailable()) {
        state.SkipWithError("no display (DISPLAY is not set): run under xvfb-run -a");
        return;
    }
    const char* other = std::getenv("RB_LAUNCH_BINARY");
    const std::string binary = other && *other ? other : RB_GAME_BINARY;
    const auto dataDir = std::filesystem::temp_directory_path() / ("rubbleton-launch-" + std::to_string(::getpid()));
    LaunchOnce(binary, dataDir);  // once untimed: the files it reads are in the page cache since
    std::vector<double> outside, reported;
    for (auto _ : state) {
        Launch l = LaunchOnce(binary, dataDir);
        if (l.firstFrameMs < 0.0) {
            state.SkipWithError(("no first-frame line from " + binary).c_str());
            break;
        }
        outside.push_back(l.firstFrameMs);
        reported.push_back(l.reportedMs);
    }
    if (!outside.empty()) {
        std::sort(outside.begin(), outside.end());
        std::sort(reported.begin(), reported.end());
        state.counters["first_frame_ms"] = outside[outside.size() / 2];
        state.counters["first_frame_min_ms"] = outside.front();
        state.counters["reported_ms"] = reported[reported.size() / 2];
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
