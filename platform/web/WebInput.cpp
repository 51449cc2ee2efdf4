/*
 * Turns browser events into finger presses, moves and lifts for the world's EventSystem. Static
 * handlers get the object back through the user pointer registered in the constructor, and send
 * touches and mouse on at once, scaled by the sizes last given to SetScale. Direction keys only
 * set flags, which Update hands to the key finger; other keys type into a focused field or toggle
 * the console. The touch table and mouse flag record what is down, so a lift follows only a known
 * press and ReleaseAll can end whatever remains.
 */
#include "platform/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

#include "engine/core/World.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/EventSystem.h"

// Every Web Audio context the sound backend made: suspended until a gesture
// resumes it.
// clang-format off
EM_JS(void, rb_resume_web_audio, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume();
    }
});
// clang-format on

namespace platform {

void ResumeWebAudio() { rb_resume_web_audio(); }

WebInput::WebInput(engine::World& world, const char* canvasSelector) : _world(world), _canvas(canvasSelector) {
    Listen(true);
}

WebInput::~WebInput() { Listen(false); }

// Registering a null callback removes the earlier one, so the same calls serve both ways; the
// destructor relies on this to keep events from reaching a dead object.
void WebInput::Listen(bool on) {
    void* self = on ? this : nullptr;
    auto touch = on ? OnTouch : nullptr;
    auto mouse = on ? OnMouse : nullptr;
    auto key = on ? OnKey : nullptr;
    emscripten_set_touchstart_callback(_canvas, self, true, touch);
    emscripten_set_touchmove_callback(_canvas, self, true, touch);
    emscripten_set_touchend_callback(_canvas, self, true, touch);
    emscripten_set_touchcancel_callback(_canvas, self, true, touch);
    emscripten_set_mousedown_callback(_canvas, self, true, mouse);
    emscripten_set_mousemove_callback(_canvas, self, true, mouse);
    // A drag that ends outside the canvas still lifts the finger.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, key);
}

// A pair with a zero or negative side is ignored and the last good one stays, so ToScreen never
// divides by zero.
void WebInput::SetScale(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight) {
    if (cssWidth > 0 && cssHeight > 0) {
        _cssW = cssWidth;
        _cssH = cssHeight;
    }
    if (bufferWidth > 0 && bufferHeight > 0) {
        _bufW = bufferWidth;
        _bufH = bufferHeight;
    }
}

// Scales, then flips y. With a 400x800 CSS canvas and an 800x1600 buffer, (100, 200) becomes (200,
// 1600 - 400) = (200, 1200).
glm::vec2 WebInput::ToScreen(double cssX, double cssY) const {
    const double sx = _bufW / _cssW, sy = _bufH / _cssH;
    return {static_cast<float>(cssX * sx), static_cast<float>(_bufH - cssY * sy)};
}

int WebInput::FingerFor(long touchId) {
    auto it = _touches.find(touchId);
    if (it != _touches.end()) return it->second.finger;
    // The lowest finger number no other touch holds.
    int finger = kFirstTouchFinger;
    // Each pass runs until no entry forces a step up, since an entry already passed may hold the
    // new number. With fingers 2 and 1 held in that order, the first pass ends at 2, the second at
    // 3, and the third confirms 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [id, t] : _touches)
            if (t.finger == finger || finger == KeyFinger::kFinger) {
                ++finger;
                taken = true;
            }
    }
    _touches[touchId].finger = finger;
    return finger;
}

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds touches that did not change; acting on them would lift fingers that
        // are still down.
        if (!t.isChanged) continue;
        glm::vec2 p = self->ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        auto it = self->_touches.find(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (it != self->_touches.end()) continue;
            int finger = self->FingerFor(t.identifier);
            self->_touches[t.identifier].at = p;
            events.PointerDown(finger, p);
        } else if (it == self->_touches.end()) {
            // No press is on record, for instance because ReleaseAll already lifted this touch, so
            // there is nothing to move or lift.
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            it->second.at = p;
            events.PointerMove(it->second.finger, p);
        } else {
            // Both end and cancel come here. The erase afterwards frees the finger number for the
            // next touch.
            events.PointerUp(it->second.finger, p);
            self->_touches.erase(it);
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) ResumeWebAudio();
    // Taken here: no page scroll, no zoom, no mouse events made up from the touch.
    return 1;
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        ResumeWebAudio();
        // This listener is on the window, so releases of presses that began outside the canvas
        // arrive too and are left to the page.
        if (e->button != 0 || !self->_mouseDown) return 0;
        self->_mouseDown = false;
        // Lifts at the last canvas position, because this event's coordinates are relative to the
        // window.
        events.PointerUp(kMouseFinger, self->_mouseAt);
        return 1;
    }
    glm::vec2 p = self->ToScreen(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0 || self->_mouseDown) return 0;
        self->_mouseDown = true;
        self->_mouseAt = p;
        events.PointerDown(kMouseFinger, p);
        return 1;
    }
    // Hovering without the button sends nothing, and neither does an event at an unchanged
    // position.
    if (self->_mouseDown && p != self->_mouseAt) {
        self->_mouseAt = p;
        events.PointerMove(kMouseFinger, p);
    }
    return 0;
}

int WebInput::OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down) ResumeWebAudio();
    const std::string_view code(e->code);
    auto& events = self->_world.GetSystem<engine::EventSystem>();
    // Only key-downs are diverted to the field. Key-ups still reach the flags below, so a
    // direction key released after a field takes focus does not stay held.
    if (down && events.focused()) {
        if (code == "Backspace") {
            events.KeyBackspace();
            return 1;
        }
        if (code == "Enter" || code == "NumpadEnter") {
            events.KeySubmit();
            return 1;
        }
        // One printable character (its UTF-8 in `key`), not a shortcut.
        const std::string_view key(e->key);
        // Named keys fail here: "Shift" and "F1" are longer than one byte and start with an ASCII
        // letter. "a" passes as a single byte, "é" as two bytes led by 0xC3.
        bool printable =
            !key.empty() &&
            (key.size() == 1 ? key[0] >= 0x20 : static_cast<unsigned char>(key[0]) >= 0xC0 && key.size() <= 4);
        if (printable && !e->ctrlKey && !e->metaKey && !e->altKey) {
            events.TextInput(std::string(key));
            return 1;
        }
    }
    // The back quote opens and closes the debug console, as on the desktop
    // (typed into a focused text field above instead).
    if (code == "Backquote") {
        // Auto-repeat is ignored, or holding the key would flip the console open and shut.
        if (down && !e->repeat) self->_world.GetSystem<engine::DebugConsole>().Toggle();
        return 1;
    }
    bool* held = nullptr;
    if (code == "KeyW" || code == "ArrowUp")
        held = &self->_up;
    else if (code == "KeyS" || code == "ArrowDown")
        held = &self->_down;
    else if (code == "KeyA" || code == "ArrowLeft")
        held = &self->_left;
    else if (code == "KeyD" || code == "ArrowRight")
        held = &self->_right;
    // Returning 0 leaves unused keys to the browser.
    if (!held) return 0;
    *held = down;
    // Arrows would scroll the page otherwise.
    return 1;
}

// The flags are read once per call, so a key pressed and released between two frames has no
// effect.
void WebInput::Update() {
    _keys.Update(_world.GetSystem<engine::EventSystem>(), KeyFinger::Direction(_up, _down, _left, _right), _bufW,
                 _bufH);
}

void WebInput::ReleaseAll() {
    auto& events = _world.GetSystem<engine::EventSystem>();
    for (auto& [id, t] : _touches) events.PointerUp(t.finger, t.at);
    _touches.clear();
    if (_mouseDown) {
        _mouseDown = false;
        events.PointerUp(kMouseFinger, _mouseAt);
    }
    // The key-ups may go elsewhere while the page is hidden, which would leave a direction held on
    // return.
    _up = _down = _left = _right = false;
    _keys.Release(events);
}

}  // namespace platform
