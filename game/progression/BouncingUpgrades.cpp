#include "game/progression/BouncingUpgrades.h"

#include "engine/tween/Tween.h"

namespace game {

void BouncingUpgrades::OnEnable() {
    // Only the first time: the endless tween keeps running across re-enables.
    if (_started) return;
    _started = true;
    engine::Tween::LocalMoveZ(gameObject(), -1.8f, 1.0f)
        .SetEase(engine::Ease::OutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
