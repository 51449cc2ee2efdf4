// A control that acts while it is held: onPress when a finger comes down on
// it, onRelease when that finger lifts (wherever it is by then). The creative
// camera's arrows move the camera for as long as they are pressed.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class HoldButton : public Component, public PointerHandler {
public:
    UIEvent<> onPress;
    UIEvent<> onRelease;
    bool held() const { return _held; }

    void OnPointerDown(const PointerEventData&) override {
        _held = true;
        onPress.Invoke();
    }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Release() {
        if (!_held) return;
        _held = false;
        onRelease.Invoke();
    }
    bool _held = false;
};

}  // namespace engine
