// Removes its object `delay` seconds of game time after start.
#pragma once

#include "engine/core/World.h"

namespace game {

class AutoDestroy : public engine::Component {
public:
    float delay = 0.0f;  // seconds of scaled game time
    void Start() override;
};

}  // namespace game
