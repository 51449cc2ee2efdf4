// An information area: its panel stays open while the player stands in it.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Vocabulary.h"

namespace game {

class StorePlayerDesc : public engine::Component {
public:
    GameUI playerUI = GameUI::PlayerUI;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
