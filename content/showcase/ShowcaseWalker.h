// Walks the showcase character where the joystick points, seen from the
// camera (pushing up walks away from it), turns it to face its way, drives
// the walk animation and the footsteps, and collects the coins and litter it
// walks over; the backpack swells as it fills.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/showcase/ShowcaseHud.h"
#include "content/showcase/ShowcaseJoystick.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace content {

class ShowcasePickup;

class ShowcaseWalker : public engine::Component {
public:
    float speed = 4.5f;         // metres per second at full stick
    float turnSpeed = 720.0f;   // degrees per second
    float stepInterval = 0.3f;  // seconds between footsteps at full speed
    float walkRadius = 22.0f;   // stays within this distance of the start
    struct Obstacle {
        glm::vec2 centre;  // x, z
        float radius;
    };
    std::vector<Obstacle> obstacles;  // the character stays outside these circles
    // The river runs along z between these x; it is crossed on the bridge only.
    float riverMinX = 0.0f, riverMaxX = 0.0f;
    float bridgeMinZ = 0.0f, bridgeMaxZ = 0.0f;

    engine::Ref<ShowcaseJoystick> joystick;
    engine::Ref<ShowcaseHud> hud;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BlendShapes> bagShape;
    engine::Ref<engine::AudioSource> steps;

    void Start() override;
    void Update() override;

private:
    glm::vec3 Blocked(glm::vec3 from, glm::vec3 to) const;
    void Collect();

    std::vector<engine::Ref<ShowcasePickup>> _pickups;
    float _stepTimer = 0.0f;
    int _step = 0;
};

}  // namespace content
