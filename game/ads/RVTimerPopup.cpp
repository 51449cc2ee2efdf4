/*
 * Start reports the popup to the event hub and at once asks the ad manager for an interstitial. If
 * one is ready it is shown and the prize path is not entered. Otherwise ClosePopup announces
 * completion and starts DelayDestroy, which drops the coin, pays, saves and removes the popup.
 */
#include "game/ads/RVTimerPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void RVTimerPopup::Awake() { SetOpacity(0.0f); }

void RVTimerPopup::Start() {
    if (auto* hub = EventsManager::Instance) hub->OnISPopupReady();
    ClickBringGarbage();
}

void RVTimerPopup::ClickBringGarbage() {
    IAdsManager* ads = IAdsManager::Instance;
    if (ads && ads->IsInterstitialReady()) {
        ads->ShowInterstitial();
        return;
    }
    engine::Log::Info("[IS] not available on BRING GARBAGE");
    ClosePopup();
}

void RVTimerPopup::ClosePopup() {
    if (auto* hub = EventsManager::Instance) hub->OnRVTimerPopupCompleted();
    StartRoutine("DelayDestroy", DelayDestroy());
}

engine::Routine RVTimerPopup::DelayDestroy() {
    co_await engine::WaitForSeconds(kCoinDelay);
    // Looked up after the wait, since either object may have gone while the routine slept.
    GameController* gc = GameController::Instance;
    IPlayerController* player = IPlayerController::Instance;
    if (gc && player && player->PlayerTransform())
        world().InstantiateIfGiven(gc->GetItemCoinTemplate(), "GameController.itemCoinTemplate",
                                   player->PlayerTransform()->position());
    SetOpacity(0.0f);
    co_await engine::WaitForSeconds(kPrizeDelay);
    // Without the controller there is no levelIS to pay for nor a game to save.
    gc = GameController::Instance;
    if (gc) {
        // The prize is worked out from levelIS before it rises, and saving comes last so that the
        // file can hold the new level.
        if (auto* hub = EventsManager::Instance) hub->OnCashChanged(_gameData.GetISPrizeCoins(gc->levelIS));
        gc->levelIS = std::min(gc->levelIS + 1, GameController::kMaxLevelIS);
        gc->SaveJsonData();
    }
    world().Destroy(&gameObject());
}

void RVTimerPopup::SetOpacity(float alpha) {
    if (auto* g = _canvasGroup.Get()) g->alpha = alpha;
}

}  // namespace game
