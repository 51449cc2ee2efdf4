// A bar with a value between minValue and maxValue: the area-progress bar,
// or a control a finger drags. The fill rectangle spans from the left edge
// to the value (its anchors are set; give it a zero sizeDelta to fill
// exactly), and the handle, if any, stands at the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values are rounded to whole numbers
    bool interactable = true;   // a finger may drag it
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to the range; listeners hear of real changes only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override { DragTo(e); }
    void OnDrag(const PointerEventData& e) override { DragTo(e); }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void DragTo(const PointerEventData& e);
    float _value = 0.0f;
};

}  // namespace engine
