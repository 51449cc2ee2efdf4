/*
 * Update polls for a pointer that is down, latches shouldDestroy so the fade starts once, and
 * leaves the removal to the tween's completion.
 */
#include "game/player/DestroyOnTap.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace game {

void DestroyOnTap::Update() {
    if (shouldDestroy || world().GetSystem<engine::EventSystem>().pointersDown() == 0) return;
    shouldDestroy = true;
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        world().Destroy(&gameObject());
        return;
    }
    // The callbacks hold a Ref, not the raw pointer: a group destroyed during the fade then reads
    // as 0 and is not written.
    engine::Ref<engine::CanvasGroup> ref = group;
    engine::Tween::Alpha(
        *group, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        0.0f, kFadeSeconds)
        .SetLink(*this)
        .OnComplete([this] { world().Destroy(&gameObject()); });
}

}  // namespace game
