/*
 * Records the resting scale in Awake, so that Start can build the endless tween from it.
 */
#include "game/ui/BouncingUI.h"

#include "engine/tween/Tween.h"

namespace game {

void BouncingUI::Awake() { iniScale = transform().localScale(); }

void BouncingUI::Start() {
    // A scale of 1 shrinks to 0.4 in 0.8 s, then takes another 0.8 s to return.
    engine::Tween::Scale(gameObject(), iniScale * kShrinkTo, kSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(kDelay)
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace game
