// Keeps one copy in three of what carries it: the others remove themselves
// at start (thins out effects that come in numbers).
#pragma once

#include "engine/core/World.h"

namespace game {

class ParticlesDisable : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
