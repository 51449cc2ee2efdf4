// The desktop loop: a GLFW window with an ES 3.0 context, the mouse and keys
// as fingers, real frame times capped at the app's frame rate, and the
// renderer drawing each frame. With a screenshot path it runs invisibly at
// the fixed step instead and writes the last frame to a PNG.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/GlWindow.h"
#include "render/PngWriter.h"
#include "render/Renderer.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// When the process began, near enough: static objects are made before main.
const Clock::time_point g_launch = Clock::now();

// Opens the window (visible or not) with the renderer on it.
bool OpenSurface(GlWindow& window, render::Renderer& renderer, const RunOptions& options, bool visible) {
    if (!window.Open({options.width, options.height, visible, "Rubbleton"})) return false;
    return renderer.Init();
}

// Hands the sprite atlas to the renderer once it is there; true from then on.
bool UploadSprites(render::Renderer& renderer, const RunOptions& options) {
    const engine::SpriteAtlas* sprites = options.sprites ? options.sprites() : nullptr;
    if (!sprites) return !options.sprites;
    renderer.SetSpriteAtlas(sprites->width, sprites->height, sprites->pixels.data());
    return true;
}

RunResult RunScreenshot(engine::World& world, const RunOptions& options) {
    auto begin = Clock::now();
    GlWindow window;
    render::Renderer renderer;
    if (!OpenSurface(window, renderer, options, false)) return RunResult{.exitCode = 3};
    // The picture has the asked size whatever the (invisible) window got.
    engine::Canvas::SetScreenSize(options.width, options.height);
    // Played exactly as a headless run, then the last frame is drawn, with
    // its images.
    RunResult r = RunHeadless(world, options);
    while (!UploadSprites(renderer, options)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    renderer.Render(world, options.width, options.height);
    std::vector<uint8_t> pixels = renderer.ReadPixels();
    if (!render::PngWriter::Write(options.screenshotPath, renderer.frameWidth(), renderer.frameHeight(), pixels))
        r.exitCode = 4;
    else
        engine::Log::Info(engine::Format("[desktop] screenshot {0}: {1} draw calls",
                                         {options.screenshotPath, std::to_string(renderer.stats().drawCalls)}));
    r.wallSeconds = Since(begin);
    return r;
}

// Focus changes arrive while events are polled, between frames. A window
// that loses focus lets go of every key and button first.
engine::World* s_focusWorld = nullptr;
DesktopInput* s_focusInput = nullptr;

void WatchFocus(GlWindow& window, engine::World* world, DesktopInput* input) {
    s_focusWorld = world;
    s_focusInput = input;
    if (!world) {
        glfwSetWindowFocusCallback(window.handle(), nullptr);
        return;
    }
    glfwSetWindowFocusCallback(window.handle(), [](GLFWwindow*, int focused) {
        if (!s_focusWorld) return;
        if (!focused && s_focusInput) s_focusInput->ReleaseAll();
        if (s_focusWorld->hasFocus() != (focused != 0)) s_focusWorld->SendApplicationFocus(focused != 0);
    });
}

// What the window was last told: the canvas follows the drawing size, the
// swap interval follows the game's vSyncCount.
struct WindowState {
    int width = 0;
    int height = 0;
    int swapInterval = -1;

    // `w` x `h`: the drawing size the window reports this frame (0 x 0 while
    // minimised, which keeps the last size).
    void Follow(GlWindow& window, int w, int h) {
        if (w > 0 && h > 0 && (w != width || h != height)) {
            width = w;
            height = h;
            engine::Canvas::SetScreenSize(width, height);
        }
        if (engine::Application::vSyncCount != swapInterval) {
            swapInterval = engine::Application::vSyncCount;
            window.SetSwapInterval(swapInterval);
        }
    }
};

void WaitForNextFrame(Clock::time_point frameStart) {
    int fps = engine::Application::targetFrameRate;
    if (fps <= 0) return;
    std::this_thread::sleep_until(
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
}

}  // namespace

RunResult RunDesktop(engine::World& world, const RunOptions& options) {
    if (!options.screenshotPath.empty()) return RunScreenshot(world, options);

    RunResult r;
    auto begin = Clock::now();
    GlWindow window;
    render::Renderer renderer;
    if (!OpenSurface(window, renderer, options, true)) {
        r.exitCode = 3;
        return r;
    }
    DesktopInput input(world, window);
    WatchFocus(window, &world, &input);

    WindowState size;
    int w = 0, h = 0;
    window.framebufferSize(w, h);
    size.Follow(window, w, h);
    auto last = Clock::now();
    // The icons go up after the first frame is on screen, whenever they are
    // painted: the first frame shows everything but them.
    bool spritesUploaded = !options.sprites;
    if (!spritesUploaded) renderer.AwaitSpriteAtlas();

    while (!window.ShouldClose()) {
        auto frameStart = Clock::now();
        glfwPollEvents();
        if (input.fullscreenRequested()) window.ToggleFullscreen();
        input.Update();
        window.framebufferSize(w, h);
        size.Follow(window, w, h);

        auto now = Clock::now();
        float dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        if (options.beforeFrame) options.beforeFrame(world);
        world.Step(dt);
        ++r.frames;
        r.gameSeconds += engine::Time::unscaledDeltaTime;  // what the world took of it (hitches are cut)

        if (!spritesUploaded && r.frames > 1) spritesUploaded = UploadSprites(renderer, options);
        if (w > 0 && h > 0) {
            renderer.Render(world, w, h);
            renderer.Present(w, h);
            window.SwapBuffers();
            if (r.frames == 1)
                engine::Log::Info(engine::Format("[desktop] first frame on screen {0} ms after launch",
                                                 {std::to_string(std::lround(Since(g_launch) * 1e3))}));
        } else {
            // Minimised: nothing to show, no reason to spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        if (options.seconds >= 0 && r.gameSeconds >= options.seconds) break;
        WaitForNextFrame(frameStart);
    }

    // The window closes the way a phone app goes to the background: the game
    // hears it lose focus (and saves) before anything is torn down.
    input.ReleaseAll();
    if (world.hasFocus()) world.SendApplicationFocus(false);
    WatchFocus(window, nullptr, nullptr);
    r.wallSeconds = Since(begin);
    return r;
}

}  // namespace platform
