// Keeps the arrow over the upgrade stand bobbing along its own z axis, so the
// stand catches the eye from across the island.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BouncingUpgrades : public engine::Component {
public:
    void OnEnable() override;

private:
    bool _started = false;
};

}  // namespace game
