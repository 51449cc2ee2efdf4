/*
 * Draws 0, 1 or 2 independently for each copy and keeps only those that drew 0, so one in three is
 * an average.
 */
#include "game/ui/ParticlesDisable.h"

#include "engine/core/Random.h"

namespace game {

void ParticlesDisable::Start() {
    if (engine::Random::Range(0, 3) != 0) world().Destroy(&gameObject());
}

}  // namespace game
