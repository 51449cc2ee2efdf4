/*
 * Turns one finger's drag into a steering direction. The finger that goes down first owns the
 * stick until it lifts; drags are measured from where it landed, and lifting it or disabling the
 * component resets the direction to zero.
 */
#include "content/showcase/ShowcaseJoystick.h"

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace content {

void ShowcaseJoystick::OnEnable() {
    world().GetSystem<engine::EventSystem>().AddWorldListener(*this);
    Show(false);
}

void ShowcaseJoystick::OnDisable() {
    world().GetSystem<engine::EventSystem>().RemoveWorldListener(*this);
    _finger = -1;
    _direction = glm::vec2(0.0f);
}

float ShowcaseJoystick::RadiusPixels() const {
    engine::Canvas* c = baseRect ? baseRect->canvas() : nullptr;
    // Pointer positions are in pixels, so the radius is scaled to match: 120 units at a scale of
    // 1.5 are 180 pixels.
    return radius * (c ? c->scaleFactor() : 1.0f);
}

void ShowcaseJoystick::Show(bool visible) {
    if (group) group->alpha = visible ? 1.0f : 0.0f;
}

void ShowcaseJoystick::OnWorldPointerDown(const engine::PointerEventData& e) {
    if (_finger >= 0) return;
    _finger = e.pointerId;
    _origin = e.position;
    _direction = glm::vec2(0.0f);
    if (baseRect) baseRect->SetScreenPosition(_origin);
    if (knobRect) knobRect->SetScreenPosition(_origin);
    Show(true);
}

void ShowcaseJoystick::OnWorldDrag(const engine::PointerEventData& e) {
    if (e.pointerId != _finger) return;
    float reach = RadiusPixels();
    glm::vec2 offset = e.position - _origin;
    float len = glm::length(offset);
    // Past the rim only the angle counts: with a reach of 120, a drag of (300, 0) becomes (120,
    // 0), direction (1, 0).
    if (len > reach) offset *= reach / len;
    _direction = reach > 0.0f ? offset / reach : glm::vec2(0.0f);
    if (knobRect) knobRect->SetScreenPosition(_origin + offset);
}

void ShowcaseJoystick::OnWorldPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != _finger) return;
    _finger = -1;
    _direction = glm::vec2(0.0f);
    Show(false);
}

}  // namespace content
