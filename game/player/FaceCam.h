// Keeps a label or a bubble in the town turned the way the main camera looks,
// so it always reads face on.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FaceCam : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
