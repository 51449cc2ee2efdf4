/*
 * A bag entering the trigger starts the effect and sets a countdown; Update runs it down and then
 * stops the particles.
 */
#include "game/economy/MachineAParticle.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"

namespace game {

void MachineAParticle::Awake() {
    if (auto* ps = particleSystem.Get()) ps->Stop();
    audioSource = GetComponent<engine::AudioSource>();
}

void MachineAParticle::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("TrashMachine")) return;
    // Set, not added: a bag arriving with 0.5 seconds left brings it back to 2.
    contTrash = kEffectSeconds;
    if (auto* ps = particleSystem.Get()) ps->Play();
    auto* gc = GameController::Instance;
    if (auto* source = audioSource.Get(); source && gc && gc->isSoundOn) source->Play();
}

void MachineAParticle::Update() {
    if (contTrash <= 0.0f) {
        // The isEmitting check avoids a Stop call on every idle frame.
        if (auto* ps = particleSystem.Get(); ps && ps->isEmitting()) ps->Stop();
    } else {
        contTrash -= engine::Time::deltaTime;
    }
}

}  // namespace game
