// An accessory pick-up in the town: the accessory spins over its spot until
// the player touches it, which opens its offer. Whatever the answer, the
// pick-up goes: for good, or, when it respawns, for two minutes.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/Vocabulary.h"

namespace engine {
class BoxCollider;
}

namespace game {

class UnlockableAccesories : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemToPick;  // the spinning model
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::BoxCollider> collider;
    Accesories accesoryType = Accesories::OrangeHat;
    bool isSpawnable = false;  // comes back after an offer instead of going for good
    glm::vec3 iniPos{0.0f};
    bool isEnabled = true;

    static constexpr float kSpinDegreesPerSecond = 250.0f;
    static constexpr float kRespawnSeconds = 120.0f;
    static constexpr float kRiseTo = 5.0f;  // local y of the model while it is offered
    static constexpr float kRiseSeconds = 0.7f, kRiseDelay = 0.5f;

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnAccesoryIsTaken(Accesories accesory, bool isTaken);
    engine::Routine WaitForSpawn();

    bool _posTaken = false;
    bool _subscribed = false;
};

}  // namespace game
