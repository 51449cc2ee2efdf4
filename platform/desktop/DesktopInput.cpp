/*
 * Forwards GLFW's callbacks to the world's event system and polls the steering keys once per
 * frame. The static callbacks find their instance through the window's user pointer, and mouse
 * positions pass through ToScreen first. _mouseDown is shared by the callbacks and ReleaseAll, so
 * presses and lifts stay paired. Key events handle editing and shortcuts, character events carry
 * text, and steering reads key state in Update.
 */
#include "platform/desktop/DesktopInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/EventSystem.h"
#include "platform/desktop/GlWindow.h"

namespace platform {

namespace {

DesktopInput* Self(GLFWwindow* w) { return static_cast<DesktopInput*>(glfwGetWindowUserPointer(w)); }

// Encodes one code point as one to four bytes, six bits in each byte after the first. U+00E9 takes
// the second branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits, 0x29, give 0xA9.
std::string Utf8(unsigned int cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

DesktopInput::DesktopInput(engine::World& world, GlWindow& window) : _world(world), _window(window) {
    GLFWwindow* w = window.handle();
    // A window has a single user pointer, so only one DesktopInput can serve it at a time.
    glfwSetWindowUserPointer(w, this);
    glfwSetMouseButtonCallback(w, OnMouseButton);
    glfwSetCursorPosCallback(w, OnCursor);
    glfwSetKeyCallback(w, OnKey);
    glfwSetCharCallback(w, OnChar);
}

DesktopInput::~DesktopInput() {
    // The window must outlive this object, since its handle is read here. Clearing the callbacks
    // and the pointer keeps GLFW from calling into a destroyed instance.
    if (GLFWwindow* w = _window.handle()) {
        glfwSetMouseButtonCallback(w, nullptr);
        glfwSetCursorPosCallback(w, nullptr);
        glfwSetKeyCallback(w, nullptr);
        glfwSetCharCallback(w, nullptr);
        glfwSetWindowUserPointer(w, nullptr);
    }
}

glm::vec2 DesktopInput::ToScreen(double x, double y) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    _window.windowSize(ww, wh);
    _window.framebufferSize(fw, fh);
    // Window points and frame-buffer pixels differ on high-density screens.
    float sx = ww > 0 ? static_cast<float>(fw) / ww : 1.0f;
    // A window of zero size falls back to a scale of 1 instead of dividing by zero.
    float sy = wh > 0 ? static_cast<float>(fh) / wh : 1.0f;
    // Scales first, then flips y. With a window 400 points high over 800 pixels, y = 100 becomes
    // 800 - 200 = 600 from the bottom.
    return {static_cast<float>(x) * sx, static_cast<float>(fh) - static_cast<float>(y) * sy};
}

void DesktopInput::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    DesktopInput* self = Self(w);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    glm::vec2 p = self->ToScreen(x, y);
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    if (action == GLFW_PRESS && !self->_mouseDown) {
        self->_mouseDown = true;
        events.PointerDown(kMouseFinger, p);
    } else if (action == GLFW_RELEASE && self->_mouseDown) {
        // A release counts only after a press seen here, so one that arrives after ReleaseAll has
        // lifted the finger is dropped.
        self->_mouseDown = false;
        events.PointerUp(kMouseFinger, p);
    }
}

void DesktopInput::OnCursor(GLFWwindow* w, double x, double y) {
    DesktopInput* self = Self(w);
    // Hovering without the button held sends nothing, as a finger off the glass would.
    if (!self || !self->_mouseDown) return;
    self->_world.GetSystem<engine::EventSystem>().PointerMove(kMouseFinger, self->ToScreen(x, y));
}

void DesktopInput::OnKey(GLFWwindow* w, int key, int, int action, int) {
    DesktopInput* self = Self(w);
    // Presses and repeats both pass, so a held Backspace keeps deleting; F11 and the back quote
    // ask for GLFW_PRESS and act once per press.
    if (!self || action == GLFW_RELEASE) return;
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    // Only raises a flag, which fullscreenRequested() hands over once and clears.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self->_fullscreenRequested = true;
    // The back quote opens and closes the debug console, unless it is being typed.
    else if (key == GLFW_KEY_GRAVE_ACCENT && action == GLFW_PRESS && !events.focused())
        self->_world.GetSystem<engine::DebugConsole>().Toggle();
    else if (key == GLFW_KEY_BACKSPACE)
        events.KeyBackspace();
    else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
        events.KeySubmit();
}

void DesktopInput::OnChar(GLFWwindow* w, unsigned int codepoint) {
    DesktopInput* self = Self(w);
    if (!self) return;
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    // Steering keys steer; they are not typed, unless a text field listens.
    if (!events.focused()) return;
    events.TextInput(Utf8(codepoint));
}

glm::vec2 DesktopInput::KeyDirection() const {
    GLFWwindow* w = _window.handle();
    // glfwGetKey returns the state as of the last event poll, so polling has to come before Update
    // in the frame.
    auto down = [w](int a, int b) { return glfwGetKey(w, a) == GLFW_PRESS || glfwGetKey(w, b) == GLFW_PRESS; };
    return KeyFinger::Direction(down(GLFW_KEY_W, GLFW_KEY_UP), down(GLFW_KEY_S, GLFW_KEY_DOWN),
                                down(GLFW_KEY_A, GLFW_KEY_LEFT), down(GLFW_KEY_D, GLFW_KEY_RIGHT));
}

void DesktopInput::Update() {
    int fw = 0, fh = 0;
    _window.framebufferSize(fw, fh);
    // The size is in frame-buffer pixels, the same space ToScreen gives the mouse.
    _keys.Update(_world.GetSystem<engine::EventSystem>(), KeyDirection(), fw, fh);
}

void DesktopInput::ReleaseAll() {
    auto& events = _world.GetSystem<engine::EventSystem>();
    if (_mouseDown) {
        double x = 0, y = 0;
        glfwGetCursorPos(_window.handle(), &x, &y);
        // Lifts where the cursor is now, since this finger's last position is not stored.
        events.PointerUp(kMouseFinger, ToScreen(x, y));
        _mouseDown = false;
    }
    _keys.Release(events);
}

}  // namespace platform
