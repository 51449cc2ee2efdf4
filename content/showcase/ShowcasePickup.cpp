/*
 * Moves a coin around the height it had at Start, with one running phase driving both bob and
 * spin; litter stays still.
 */
#include "content/showcase/ShowcasePickup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {

void ShowcasePickup::Start() {
    _baseY = transform().localPosition().y;
    glm::vec3 p = transform().position();
    // Seeding the phase from the position keeps neighbouring coins out of step.
    _phase = p.x * 1.7f + p.z * 0.9f;
}

void ShowcasePickup::Update() {
    if (kind != Kind::Coin) return;
    _phase += engine::Time::deltaTime;
    glm::vec3 p = transform().localPosition();
    p.y = _baseY + 0.12f * std::sin(_phase * 3.0f);
    transform().SetLocalPosition(p);
    transform().SetLocalEulerAngles({0.0f, std::fmod(_phase * 140.0f, 360.0f), 0.0f});
}

}  // namespace content
