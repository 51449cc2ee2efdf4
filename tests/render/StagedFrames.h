// Pictures of a scene a test has set up itself, drawn by the real renderer:
// a child process (so the GL driver's state and its never-freed memory end
// with it) builds the scene, steps it as the test says and saves frames as
// PNGs, which the test then reads back pixel by pixel. Needs a display (run
// under xvfb-run).
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "content/icons/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "platform/Platform.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Screenshot.h"

namespace staged {

using testing_support::NeedsDisplay;
using testing_support::Picture;

// What the child gets: the scene, and a way to save the frame as it stands.
struct Stage {
    testing_support::SceneFixture& s;
    std::function<void(const std::string& name)> snap;
};

// Runs `stage` in a child process at `width` x `height`; every snap(name)
// there becomes picture `name` here. Empty pictures when the child failed.
inline std::vector<Picture> Shoot(const std::string& test, int width, int height,
                                  const std::function<void(Stage&)>& stage, const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    // One folder per test process: two runs on one machine never share one.
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("rubbleton_staged_" + test + "_" + std::to_string(width) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        {
            engine::Canvas::SetScreenSize(width, height);
            testing_support::SceneFixture s;
            Stage st{s, [&](const std::string& name) {
                         platform::RunOptions run;
                         run.seconds = 0.0;
                         run.screenshotPath = (dir / (name + ".png")).string();
                         run.width = width;
                         run.height = height;
                         run.sprites = [] { return &content::IconAtlas::Get(); };
                         if (platform::RunDesktop(s.world, run).exitCode != 0) code = 3;
                     }};
            stage(st);
        }
        std::fflush(nullptr);
        _exit(code);  // no exit handlers: the driver's leftovers are not this test's
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the staging child failed";
    std::vector<Picture> pictures;
    bool whole = true;
    for (const std::string& name : names) {
        Picture p = Picture::Read((dir / (name + ".png")).string());
        EXPECT_FALSE(p.empty()) << "no picture " << name << " in " << dir;
        whole = whole && !p.empty();
        pictures.push_back(std::move(p));
    }
    // Kept only when something is missing, to look at.
    std::error_code ec;
    if (whole) fs::remove_all(dir, ec);
    return pictures;
}

}  // namespace staged
