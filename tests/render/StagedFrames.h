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

#include "tests/render/PngRead.h"

namespace staged {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const { return rgba.empty(); }
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Pixels whose colour differs from `other`'s by more than `tolerance` in a channel.
    int Differing(const Picture& other, int tolerance, int y0 = 0, int y1 = -1) const {
        if (y1 < 0) y1 = height;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(At(x, y)[c] - other.At(x, y)[c]) > tolerance) {
                        ++n;
                        break;
                    }
        return n;
    }
};

inline bool NoDisplay() {
    const char* display = std::getenv("DISPLAY");
    return !display || !*display;
}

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
        Picture p;
        int n = 0;
        if (unsigned char* data = stbi_load((dir / (name + ".png")).string().c_str(), &p.width, &p.height, &n, 4)) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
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
