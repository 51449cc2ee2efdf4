// A toy machine's output spot: the finished toy spins there until the player
// touches it, which offers it (one, or three for a video). Taking any toy of
// its type clears the spot and hides it again.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/Vocabulary.h"

namespace engine {
class BoxCollider;
}

namespace game {

class ToyCollectible : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemToPick;  // the toy model that spins and rises
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::BoxCollider> collider;
    ToyType toyType = ToyType::Robot;
    glm::vec3 defaultPos{0.0f};
    bool isCreated = false;  // a toy waits here; its machine takes nothing meanwhile

    static constexpr float kSpinDegreesPerSecond = 150.0f;
    static constexpr float kRiseTo = 5.0f;  // local y of the toy while it is offered
    static constexpr float kRiseSeconds = 0.7f, kRiseDelay = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Called by the machine once it has switched this spot on.
    void SpawnToy();

private:
    void OnToyIsTaken(ToyType toy, bool isDouble);
    void ResetSpot();

    bool _subscribed = false;
};

}  // namespace game
