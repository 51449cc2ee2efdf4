// A button: calls its onClick listeners when a finger that pressed it is
// lifted over it again, while it and every CanvasGroup above it are
// interactable. Tints its target graphic while pressed and when disabled.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    UIEvent<> onClick;
    Ref<Graphic> targetGraphic;  // empty: the first graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Keeps the tint in step with interactable flags that changed meanwhile.
    void LateUpdate() override { UpdateTint(); }
    void OnEnable() override { UpdateTint(); }
    void OnDisable() override { _pressed = false; }

private:
    void UpdateTint();
    bool _pressed = false;
};

}  // namespace engine
