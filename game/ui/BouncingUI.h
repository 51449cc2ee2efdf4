// Makes a UI element breathe: it shrinks to 40 % of its size and grows back,
// again and again, from a tenth of a second after it starts.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class BouncingUI : public engine::Component {
public:
    // The game's own numbers.
    static constexpr float kShrinkTo = 0.4f;
    static constexpr float kSeconds = 0.8f;
    static constexpr float kDelay = 0.1f;

    glm::vec3 iniScale{1.0f};

    void Awake() override;
    void Start() override;
};

}  // namespace game
