// Turns its object, every frame, to face the way the main camera looked at
// start: effects and labels that should face the player.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"

namespace game {

class BillboardFX : public engine::Component {
public:
    // The main camera's placement, taken at start.
    glm::vec3 camPosition{0.0f};
    glm::quat camRotation{1.0f, 0.0f, 0.0f, 0.0f};
    void Start() override;
    void Update() override;
};

}  // namespace game
