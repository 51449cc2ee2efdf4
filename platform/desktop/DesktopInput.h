// Turns the desktop's mouse and keyboard into fingers for the UI's event
// system, so the game only ever sees fingers: the mouse is finger 0 (a touch
// screen reaches us as the mouse), and WASD or the arrow keys steer through
// the key finger (platform/KeyFinger.h). Typed text goes to the focused text
// field; the back quote opens the debug console. Installed on one window;
// events are queued for the next frame.
#pragma once

#include <glm/vec2.hpp>

#include "platform/KeyFinger.h"

struct GLFWwindow;

namespace engine {
class World;
}

namespace platform {

class GlWindow;

class DesktopInput {
public:
    static constexpr int kMouseFinger = 0;

    DesktopInput(engine::World& world, GlWindow& window);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Once per frame after polling: moves or lifts the key finger.
    void Update();
    // Lifts every finger that is down (the window lost focus or closes).
    void ReleaseAll();

    bool fullscreenRequested() {
        bool r = _fullscreenRequested;
        _fullscreenRequested = false;
        return r;
    }

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* w, unsigned int codepoint);

    // Window coordinates (top-left origin) to screen pixels (bottom-left).
    glm::vec2 ToScreen(double x, double y) const;
    glm::vec2 KeyDirection() const;

    engine::World& _world;
    GlWindow& _window;
    bool _mouseDown = false;
    KeyFinger _keys;
    bool _fullscreenRequested = false;
};

}  // namespace platform
