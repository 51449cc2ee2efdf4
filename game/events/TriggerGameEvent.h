// Raises one game event on the hub, either as soon as the scene starts or when
// the player first walks into its volume; then switches itself off, so it
// fires once per scene load.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Vocabulary.h"

namespace game {

class TriggerGameEvent : public engine::Component {
public:
    using TriggerType = game::TriggerType;

    GameEvents gameEvent = GameEvents::NotImportant;
    TriggerType triggerType = TriggerType::OnEnterVolume;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
