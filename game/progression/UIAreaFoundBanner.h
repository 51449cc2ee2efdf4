// The "new area" banner: drops in from the top of the screen when the player
// first walks into one of the town's areas, holds a moment and leaves again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIAreaFoundBanner : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnAreaFound();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _subscribed = false;
};

}  // namespace game
