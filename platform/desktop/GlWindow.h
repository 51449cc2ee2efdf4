// A GLFW window with an OpenGL ES 3.0 context: the desktop's screen, or an
// invisible one that only hosts the context for screenshots and benchmarks.
// Tries the system's native context first and EGL second (Mesa offers ES
// through both). Main thread only.
#pragma once

#include <string>

struct GLFWwindow;

namespace platform {

class GlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool visible = true;
        std::string title = "Rubbleton";
    };

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with one log line saying why, when no display or no ES 3.0
    // context is to be had.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const { return _window != nullptr; }
    GLFWwindow* handle() const { return _window; }

    bool ShouldClose() const;
    void SwapBuffers();
    void SetSwapInterval(int interval);
    void framebufferSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    // Between the window and the whole primary monitor (F11).
    void ToggleFullscreen();

    // A display server to open windows on is named in the environment.
    static bool DisplayAvailable();

private:
    GLFWwindow* _window = nullptr;
    bool _fullscreen = false;
    int _savedX = 0, _savedY = 0, _savedW = 0, _savedH = 0;
};

}  // namespace platform
