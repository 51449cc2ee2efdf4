// The shredder's burst: particles and a grinding sound for two seconds each
// time a conveyor bag (tagged "TrashMachine") reaches it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

class MachineAParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    float contTrash = 0.0f;                        // seconds of effect left
    engine::Ref<engine::AudioSource> audioSource;  // on the same object; may be absent

    static constexpr float kEffectSeconds = 2.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
