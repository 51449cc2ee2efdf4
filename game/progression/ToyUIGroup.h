// The taken toys on their way to the HUD: one or three flying icons released
// at the player, after which the group itself goes.
#pragma once

#include <array>

#include "engine/core/World.h"
#include "game/core/Collaborators.h"
#include "game/core/Vocabulary.h"

namespace game {

class ToyUIGroup : public engine::Component, public IToyIconGroup {
public:
    std::array<engine::Ref<engine::GameObject>, 3> toys;  // each carries a ToyToUIObject
    ToyType _toyType = ToyType::Robot;

    static constexpr float kGroupLifetime = 0.5f;  // seconds; the released icons live on

    void Awake() override;
    void Initialize(int quantity, ToyType toyType) override;
};

}  // namespace game
