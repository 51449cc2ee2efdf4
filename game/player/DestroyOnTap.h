// A hint overlay that fades out at the player's first touch anywhere on the
// screen, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class DestroyOnTap : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;  // what fades
    bool shouldDestroy = false;                     // the fade has started

    void Update() override;
};

}  // namespace game
