// One flying toy icon: it tumbles under physics for a second, then homes in
// on its toy's HUD counter, faster and smaller as it goes, and vanishes there.
#pragma once

#include <array>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ToyToUIObject : public engine::Component {
public:
    // The four models, indexed by ToyType.
    std::array<engine::Ref<engine::GameObject>, 4> toyObject;
    engine::Ref<engine::Rigidbody> rb;
    bool isDissapearing = false;  // homing has begun
    engine::Ref<engine::GameObject> toyUI;
    float upSpeed = 1.0f;      // homing rate, grows every frame
    float iniDistance = 0.0f;  // to the counter when homing began
    ToyType toyType = ToyType::Robot;

    static constexpr float kTumbleSeconds = 1.0f;
    static constexpr float kReach = 0.5f;         // world units from the counter that count as there
    static constexpr float kSpeedGrowth = 10.0f;  // upSpeed per second
    static constexpr float kSmallestScale = 0.7f;
    static constexpr float kUpSpeedMin = 1.0f, kUpSpeedMax = 4.0f;

    void Awake() override;
    void Update() override;

    void Initialize(ToyType toy);

private:
    engine::Routine CollectToy();
    void StartHoming();
};

}  // namespace game
