// The page's touch, mouse and keyboard as fingers for the UI's event system,
// taken through the browser's own events on the canvas (never a desktop
// window library's emulation of them): every touch is its own finger, from 1
// up, for as long as it is down; the mouse is finger 0; the keys steer through
// the key finger and the back quote opens the debug console, as on the
// desktop. Positions arrive in CSS pixels from the canvas's top-left corner
// and go on in drawing-buffer pixels from its bottom-left corner, as the
// game's screens are measured.
//
// The first touch, click or key of the page also lets sound play: browsers
// keep audio suspended until a gesture.
#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "platform/KeyFinger.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace engine {
class World;
}

namespace platform {

class WebInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1;

    WebInput(engine::World& world, const char* canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's size in CSS pixels and its drawing buffer's in pixels,
    // for the next events' scaling.
    void SetScale(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight);
    // Once per frame: moves or lifts the key finger.
    void Update();
    // Lifts every finger that is down (the page is hidden).
    void ReleaseAll();

private:
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);

    // Installs (or removes) the page's event handlers.
    void Listen(bool on);
    glm::vec2 ToScreen(double cssX, double cssY) const;
    int FingerFor(long touchId);

    engine::World& _world;
    const char* _canvas;
    double _cssW = 1.0, _cssH = 1.0;
    int _bufW = 1, _bufH = 1;
    struct Touch {
        int finger = 0;
        glm::vec2 at{0.0f};
    };
    std::map<long, Touch> _touches;  // by the browser's touch id
    bool _mouseDown = false;
    glm::vec2 _mouseAt{0.0f};
    bool _up = false, _down = false, _left = false, _right = false;
    KeyFinger _keys;
};

// Resumes the page's audio if it is suspended (inside a user gesture).
void ResumeWebAudio();

}  // namespace platform
