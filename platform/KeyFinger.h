// The keyboard as a finger, the same on the desktop and on the web: WASD or
// the arrow keys steer through a virtual finger that presses at the
// joystick's rest point and drags toward the keys' direction, so the game only
// ever sees fingers. Fed once per frame with the keys held.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class EventSystem;
}

namespace platform {

class KeyFinger {
public:
    static constexpr int kFinger = 99;

    // Where the finger presses, as a fraction of the screen from the
    // bottom-left corner: low in the middle, where a thumb rests.
    static inline glm::vec2 joystickRestPoint{0.5f, 0.22f};
    // How far it drags, in reference-canvas units (1080 x 1920), far enough
    // to push any joystick to its rim.
    static inline float keyDragDistance = 180.0f;

    // The unit direction of the held keys (zero when none or when they cancel).
    static glm::vec2 Direction(bool up, bool down, bool left, bool right);

    // Presses, moves or lifts the finger for this frame's direction on a
    // screen of width x height pixels. While a text field has the keys,
    // letters are not steering: the finger lifts.
    void Update(engine::EventSystem& events, glm::vec2 direction, int width, int height);
    // Lifts the finger if it is down (focus lost, the window closes).
    void Release(engine::EventSystem& events);

private:
    bool _down = false;
    glm::vec2 _position{0.0f};
};

}  // namespace platform
