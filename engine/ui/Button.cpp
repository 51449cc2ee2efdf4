/*
 * Turns pointer events into a pressed flag, a tint and onClick calls; tint and click both ask
 * IsInteractable, which also counts the groups further up the tree.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(transform());
}

void Button::OnPointerDown(const PointerEventData& e) {
    _pressed = true;
    UpdateTint();
}

void Button::OnPointerUp(const PointerEventData& e) {
    _pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed: a button switched off under a held finger takes disabledColor.
    g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace engine
