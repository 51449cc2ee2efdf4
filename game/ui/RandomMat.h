// Shows one material drawn at random from its list, so copies of a prop differ.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Material.h"

namespace game {

class RandomMat : public engine::Component {
public:
    std::vector<engine::Material> mat;  // at least one
    void Start() override;
};

}  // namespace game
