/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and forwards calls to it until it is closed.
 * Open starts GLFW on first use, tries two ways of creating the context and leaves the new one
 * current on the calling thread. A null window pointer means closed, which the size, swap and
 * fullscreen calls check for. GLFW's latest error text sits in a file-wide string, so a failed
 * Open can log the reason.
 */
#include "platform/desktop/GlWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace platform {

namespace {

std::string g_lastGlfwError;

void OnGlfwError(int code, const char* text) { g_lastGlfwError = text ? text : "unknown"; }

// GLFW stays initialised until the process ends: closing the last connection
// makes an X server (Xvfb among them) reset, and a window opened right after
// that finds no display. A display that is still starting gets a moment.
bool InitGlfwOnce() {
    // Set only by success, so after a failed round the next Open tries all over again.
    static bool ready = false;
    if (ready) return true;
    glfwSetErrorCallback(OnGlfwError);
    // Twenty tries with a 100 ms sleep before each but the first: with no display this can block
    // for about 1.9 seconds before giving up.
    for (int attempt = 0; attempt < 20 && !ready; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = glfwInit() == GLFW_TRUE;
    }
    // Later calls return at the top once ready is set, so the handler is registered a single time.
    if (ready) std::atexit(glfwTerminate);
    return ready;
}

}  // namespace

GlWindow::~GlWindow() { Close(); }

bool GlWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

bool GlWindow::Open(const Options& options) {
    if (_window) return true;
    if (!InitGlfwOnce()) {
        engine::Log::Error(engine::Format("[desktop] no display to open a window on: {0}", {g_lastGlfwError}));
        return false;
    }
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        // Hints persist between window creations, so each try starts from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        // The frame is drawn into our own buffers; the window only shows it.
        glfwWindowHint(GLFW_DEPTH_BITS, 0);
        glfwWindowHint(GLFW_STENCIL_BITS, 0);
        glfwWindowHint(GLFW_SAMPLES, 0);
        _window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
        if (_window) break;
    }
    if (!_window) {
        engine::Log::Error(engine::Format("[desktop] cannot open an OpenGL ES 3.0 window: {0}", {g_lastGlfwError}));
        Close();
        return false;
    }
    // glGetString below needs a current context.
    glfwMakeContextCurrent(_window);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Info(engine::Format("[desktop] {0} on {1}", {version ? version : "?", renderer ? renderer : "?"}));
    return true;
}

void GlWindow::Close() {
    if (_window) glfwDestroyWindow(_window);
    _window = nullptr;
}

// A closed window also answers true, so a loop waiting on this ends.
bool GlWindow::ShouldClose() const { return !_window || glfwWindowShouldClose(_window); }
void GlWindow::SwapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}
void GlWindow::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

// In pixels, which can differ from windowSize on a scaled display; both are 0 when closed.
void GlWindow::framebufferSize(int& width, int& height) const {
    width = height = 0;
    if (_window) glfwGetFramebufferSize(_window, &width, &height);
}

void GlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) glfwGetWindowSize(_window, &width, &height);
}

void GlWindow::ToggleFullscreen() {
    if (!_window) return;
    if (!_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        // Saved before the switch: afterwards GLFW would report the fullscreen place and size, and
        // the window could not return to its old ones.
        glfwGetWindowPos(_window, &_savedX, &_savedY);
        glfwGetWindowSize(_window, &_savedW, &_savedH);
        glfwSetWindowMonitor(_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        _fullscreen = true;
    } else {
        glfwSetWindowMonitor(_window, nullptr, _savedX, _savedY, _savedW, _savedH, 0);
        _fullscreen = false;
    }
}

}  // namespace platform
