// What a finger event says, and the interface of components that take them.
// A press goes to the topmost raycast target under the finger and from there
// up to the first object with an enabled PointerHandler component (a caption
// inside a button passes its press to the button). That object then gets the
// drags and the release of that finger, wherever it moves, and a click when
// the finger is lifted over it again.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;              // which finger; the mouse is 0
    glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
    glm::vec2 delta{0.0f};          // since this finger's previous event
    glm::vec2 pressPosition{0.0f};  // where it touched down
    Ref<GameObject> pointerPress;   // the object that took the press (empty for world pointers)
    Ref<GameObject> hit;            // the topmost raycast target under the finger now; empty in
                                    // the street's presses and drags, which never look at the UI
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
};

}  // namespace engine
