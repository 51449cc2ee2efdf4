// The seam between the game and what runs it. The app builds the world, then
// hands it to one platform loop, with everything the loop draws: headless
// (fixed step, as fast as the CPU allows), desktop (a window, rendering,
// input) or web (a canvas in a page, one frame per animation frame). The game
// never knows which, and the platform never links content.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/SpriteRegistry.h"

namespace platform {

struct RunResult;

struct RunOptions {
    double seconds = -1.0;           // game seconds to run; < 0 runs until the window closes
    float fixedStep = 1.0f / 60.0f;  // headless and screenshot runs step exactly this
    std::string screenshotPath;      // non-empty: render headlessly to this PNG and stop
    int width = 540;                 // window size in pixels (portrait)
    int height = 960;
    // What the renderer draws images and text sprites from; the app hands in
    // the game's icons. Asked before each frame until it gives an atlas (null
    // while the icons are still being painted: images wait for it, the rest of
    // the frame does not). Unset draws every image as a plain quad.
    std::function<const engine::SpriteAtlas*()> sprites;
    // Called once per frame before the world steps (the autopilot's finger).
    std::function<void(engine::World&)> beforeFrame;
    // The run's one-line JSON report, asked for while the run goes on (the
    // web page's probe for its browser test).
    std::function<std::string(const RunResult&)> summary;
};

struct RunResult {
    int64_t frames = 0;
    double gameSeconds = 0.0;  // unscaled seconds stepped
    double wallSeconds = 0.0;
    int exitCode = 0;
};

RunResult RunHeadless(engine::World& world, const RunOptions& options);
// Opens the window (or an offscreen context for screenshots). Falls back to
// an error result with exitCode != 0 when no display can be opened.
RunResult RunDesktop(engine::World& world, const RunOptions& options);
// Starts the page's frame loop on the canvas and returns at once: the world
// and everything the options refer to must outlive main (the page owns them
// until it closes). False, with a message on the page, when WebGL 2 is missing.
bool StartWeb(engine::World& world, const RunOptions& options);

// Opens a web address in the player's browser: the desktop's own browser, or
// a new tab beside the web build's page (https only there). False when it cannot.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace platform
