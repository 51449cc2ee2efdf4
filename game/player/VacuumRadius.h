// Keeps the vacuum's reach sphere as wide as the vacuum upgrade level says;
// the trash, coins and rats that enter the sphere do their own pulling.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameData.h"

namespace game {

class VacuumRadius : public engine::Component {
public:
    engine::Ref<engine::SphereCollider> sphereCollider;  // empty: the sphere on this object

private:
    GameData _gameData;

public:
    void Awake() override;
    // Every frame, so a new level widens the reach on the next frame.
    void Update() override;
};

}  // namespace game
