/*
 * Keeps a slider's value in range and shows it by moving the anchors of the fill and handle. A
 * drag becomes a fraction of the track, then a value, and goes through SetValue like a change from
 * code. Writing minValue or maxValue directly redraws nothing until the next set or OnEnable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // std::clamp needs lo <= hi, so a reversed range is put in order first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float old = _value;
    SetValueWithoutNotify(v);
    // Compares after clamping: pushing further at the end of the range stays silent.
    if (_value != old) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    if (RectTransform* handle = handleRect.Get()) handle->SetAnchors({t, 0.0f}, {t, 1.0f});
}

void Slider::DragTo(const PointerEventData& e) {
    if (!interactable || !CanvasGroup::InteractableAt(transform())) return;
    // The fill's parent is the track the value runs along.
    RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect.Get()) track = fill->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!track || !track->ScreenPointToLocal(e.position, local)) return;
    Rect r = track->rect();
    if (r.width <= 0.0f) return;
    // Local x is measured from the pivot: on a track 200 wide with a centred pivot, x = 50 gives
    // (50 + 100) / 200 = 0.75.
    SetNormalizedValue((local.x - r.xMin()) / r.width);
}

}  // namespace engine
