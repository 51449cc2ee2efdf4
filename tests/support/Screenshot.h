// Screenshot runs of the real binary for tests that look at the picture as a
// person would: one run of `ARGS --screenshot F --seconds S` in a data folder
// of its own (so the player's save is never touched), the PNG read back, and
// counts of pixels of a colour in a part of the frame. The runs need a
// display (the tests run under xvfb-run); NeedsDisplay says when there is none.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/render/PngRead.h"

namespace testing_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    struct Pixel {
        int r, g, b;
        int operator[](int channel) const { return channel == 0 ? r : channel == 1 ? g : b; }
    };

    // The PNG at `path`; empty when there is none or it cannot be read.
    static Picture Read(const std::string& path) {
        Picture p;
        int n = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4)) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }

    bool empty() const { return rgba.empty(); }
    Pixel At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of rows y0 to y1 (all when y1 < 0) whose colour differs from
    // `other`'s by more than `tolerance` in a channel.
    int Differing(const Picture& other, int tolerance, int y0 = 0, int y1 = -1) const {
        if (y1 < 0) y1 = height;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel a = At(x, y), b = other.At(x, y);
                if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                    std::abs(a.b - b.b) > tolerance)
                    ++n;
            }
        return n;
    }
    // Pixels matching `pred` inside the box given in fractions of the picture
    // (y down from the top, as the PNG's rows run).
    template <typename Pred>
    int Count(float x0, float y0, float x1, float y1, Pred pred) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                if (pred(At(x, y))) ++n;
        return n;
    }
};

struct Screenshot {
    int exitCode = -1;
    std::string path;
    std::string logPath;  // the run's stderr
    Picture picture;
};

// A save to start from goes into the run's data folder first.
inline Screenshot TakeScreenshot(const std::string& name, const std::string& args, const std::string& seconds,
                                 const std::string& save = "") {
    namespace fs = std::filesystem;
    Screenshot run;
    // The process id keeps two test runs on one machine (two worktrees, say)
    // out of each other's folders.
    fs::path dir = fs::path(::testing::TempDir()) / ("rubbleton_screenshot_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (!save.empty()) std::ofstream(dir / "data" / "QXDataV3.dat") << save;
    run.path = (dir / (name + ".png")).string();
    run.logPath = (dir / "log.txt").string();
    // The GL driver keeps (and never frees) a little memory of its own;
    // under the sanitizers its leaks are not ours to report.
    std::string cmd = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" \"") + RB_BINARY + "\" " + args +
                      " --screenshot \"" + run.path + "\" --seconds " + seconds + " --data-dir \"" +
                      (dir / "data").string() + "\" 2>\"" + run.logPath + "\"";
    run.exitCode = std::system(cmd.c_str());
    run.picture = Picture::Read(run.path);
    return run;
}

inline bool NeedsDisplay() {
    const char* display = std::getenv("DISPLAY");
    return !display || !*display;
}

}  // namespace testing_support
