// A floating joystick for the showcase: a finger that touches the open street
// (no UI under it) sets the joystick's centre there, and dragging away from it
// steers. Its base and knob appear under the finger while it is down.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldPointerListener.h"

namespace content {

class ShowcaseJoystick : public engine::Component, public engine::WorldPointerListener {
public:
    // How far the knob travels from the centre, in canvas units.
    float radius = 120.0f;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::RectTransform> knobRect;
    engine::Ref<engine::CanvasGroup> group;

    // Screen axes (x right, y up), length 0..1; zero while no finger steers.
    glm::vec2 direction() const { return _direction; }
    bool held() const { return _finger >= 0; }

    void OnEnable() override;
    void OnDisable() override;

    void OnWorldPointerDown(const engine::PointerEventData& e) override;
    void OnWorldDrag(const engine::PointerEventData& e) override;
    void OnWorldPointerUp(const engine::PointerEventData& e) override;

private:
    float RadiusPixels() const;
    void Show(bool visible);

    int _finger = -1;
    glm::vec2 _origin{0.0f};
    glm::vec2 _direction{0.0f};
};

}  // namespace content
