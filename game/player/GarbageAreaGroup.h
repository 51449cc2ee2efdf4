// The trigger sphere of a trash area: when the player arrives it raises the
// area's game event (a tutorial step, a zone found), and in the toy-robot
// area during the tutorial it tells the tutorial the toy machine was found.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Vocabulary.h"

namespace engine {
class SphereCollider;
class Collider;
}  // namespace engine

namespace game {

class GarbageAreaGroup : public engine::Component {
public:
    std::string nameId;  // "areaGroupRobot" marks the toy-robot area
    GameEvents eventToTrigger = GameEvents::NotImportant;
    engine::Ref<engine::SphereCollider> _sphereCollider;

    static constexpr const char* kRobotArea = "areaGroupRobot";

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
