/*
 * Turns a held direction into one press, a move whenever the target changes and one lift, with
 * _down and _position keeping what the event system was last told.
 */
#include "platform/KeyFinger.h"

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace platform {

glm::vec2 KeyFinger::Direction(bool up, bool down, bool left, bool right) {
    glm::vec2 d(0.0f);
    if (up) d.y += 1.0f;
    if (down) d.y -= 1.0f;
    if (right) d.x += 1.0f;
    if (left) d.x -= 1.0f;
    // Up with right gives (1, 1), scaled to about (0.71, 0.71), so diagonals reach no farther;
    // zero is returned as is, since normalizing it would divide by zero.
    return glm::length(d) > 0.0f ? glm::normalize(d) : d;
}

void KeyFinger::Update(engine::EventSystem& events, glm::vec2 direction, int width, int height) {
    if (events.focused()) direction = glm::vec2(0.0f);
    glm::vec2 rest(joystickRestPoint.x * width, joystickRestPoint.y * height);
    float reach = keyDragDistance * engine::Canvas::ScaleFactorFor(width, height);
    if (glm::length(direction) > 0.0f) {
        glm::vec2 target = rest + direction * reach;
        if (!_down) {
            _down = true;
            // The press lands at the rest point before any move, so the drag starts from there.
            events.PointerDown(kFinger, rest);
            _position = rest;
        }
        if (target != _position) {
            events.PointerMove(kFinger, target);
            _position = target;
        }
    } else {
        Release(events);
    }
}

void KeyFinger::Release(engine::EventSystem& events) {
    if (!_down) return;
    _down = false;
    events.PointerUp(kFinger, _position);
}

}  // namespace platform
