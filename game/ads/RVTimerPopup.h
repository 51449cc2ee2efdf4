// The ad-break popup: it asks for an interstitial as soon as it appears and,
// when none is ready, ends the ad break with a small prize instead (a coin at
// the player's feet and the interstitial prize for the current levelIS).
// It is never visible; its group stays at opacity 0.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/GameData.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class RVTimerPopup : public engine::Component {
public:
    // Seconds from closing to the coin item, and from the coin item to the prize.
    static constexpr float kCoinDelay = 0.5f;
    static constexpr float kPrizeDelay = 1.5f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    GameData _gameData;
    engine::Ref<engine::Text> textEarnCoins;           // set in the template, left alone here
    std::vector<engine::Ref<engine::Button>> buttons;  // set in the template, left alone here

    void Awake() override;
    void Start() override;

    void ClickBringGarbage();
    void ClosePopup();
    engine::Routine DelayDestroy();

private:
    void SetOpacity(float alpha);
};

}  // namespace game
