// A spawn-point marker older scenes still carry; it does nothing, the
// working spawn point is GarbageParent.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/Vocabulary.h"

namespace game {

class GarbageSpawner : public engine::Component {
public:
    bool initWithGarbage = true;
    std::vector<GarbageType> typeOfGarbage;
};

}  // namespace game
