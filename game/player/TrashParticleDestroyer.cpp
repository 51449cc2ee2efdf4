#include "game/player/TrashParticleDestroyer.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"

namespace game {

void TrashParticleDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (ending || !other.CompareTag("Vacuum")) return;
    if (GameController::Instance && GameController::Instance->IsBagFull()) return;
    ending = true;
    if (engine::ParticleSystem* fx = particleSystem.Get()) fx->Stop();
    world().Destroy(&gameObject(), kFadeSeconds);
}

}  // namespace game
