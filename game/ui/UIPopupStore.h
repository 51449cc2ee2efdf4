// The slide-in frame of an upgrades panel: rises into view when the panel is
// made and sinks away again, taking the whole panel with it, when its window
// is hidden, its close button is pressed or an ad break clears the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Vocabulary.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

namespace game {

class UIPopupStore : public engine::Component {
public:
    GameUI gameUI = GameUI::PlayerUI;
    int objectID = 0;  // MachineCoins panels: the coin machine that must match
    engine::Ref<engine::RectTransform> _frameRect;
    float iniY = 0.0f;       // hidden, anchored
    float targetY = 150.0f;  // shown
    bool isClosing = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ClickClose();
    void OnHideUI(GameUI ui, int value);

private:
    engine::Tween* SlideTo(float y, float seconds);
    void SlideOutAndDestroy();
    bool _subscribed = false;
};

}  // namespace game
