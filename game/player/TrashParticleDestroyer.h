// The smell or the swarm that hangs over some trash: the vacuum switches it
// off when its reach touches it, and the object goes once the last particles
// have faded.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Collider;
}  // namespace engine

namespace game {

class TrashParticleDestroyer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    bool ending = false;

    // Seconds the object stays after its effect stops, so the last particles fade.
    static constexpr float kFadeSeconds = 1.0f;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
