#include "game/player/TrashParticleDestroyer.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/player/PileRoot.h"

namespace game {

void TrashParticleDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (ending || !other.CompareTag("Vacuum")) return;
    if (GameController::Instance && GameController::Instance->IsBagFull()) return;
    ending = true;
    if (engine::ParticleSystem* fx = particleSystem.Get()) fx->Stop();
    // The last thing over its pile: the bare pile root goes with it.
    engine::GameObject* emptied = BarePileRootLeftBy(gameObject());
    world().Destroy(emptied ? emptied : &gameObject(), kFadeSeconds);
}

}  // namespace game
