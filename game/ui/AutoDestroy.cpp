/*
 * Hands the countdown to the world in Start, using the delay set by then.
 */
#include "game/ui/AutoDestroy.h"

namespace game {

void AutoDestroy::Start() { world().Destroy(&gameObject(), delay); }

}  // namespace game
