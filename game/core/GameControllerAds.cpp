// The game controller's start-up services and ads: the review prompt, the
// settings window, anti-aliasing, and the interstitial shown between windows.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/ReviewPrompt.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerServices.h"

namespace game {

using engine::Log;
using namespace controller;

namespace {
// The review prompt waits for five minutes of play over all runs and twenty
// seconds of this one.
constexpr int kRatePlaySeconds = 300;
constexpr int kRateSessionSeconds = 20;
constexpr int kAntiAliasingSamples = 2;            // when the player turns it on
constexpr float kInterstitialEverySeconds = 5.0f;  // how often an interstitial is tried
}  // namespace

void GameController::CallAskRating() {
    Log::Info("Ask Rating");
    StartRoutine("RequestReview", RequestReview());
}

void GameController::RateGamePopup() {
    if (hasShownRatePopup || playTime < kRatePlaySeconds || sessionTime <= kRateSessionSeconds) return;
    StartRoutine("RequestReview", RequestReview());
    hasShownRatePopup = true;
}

engine::Routine GameController::RequestReview() {
    engine::ReviewPrompt& prompt = engine::ReviewPrompt::Of(world());
    engine::ReviewTicket request = prompt.RequestReviewFlow();
    // Polled a frame at a time: a lambda handed to co_await would hold the
    // ticket in a temporary that GCC 12 destroys twice.
    while (!request->done) co_await engine::NextFrame();
    if (!request->ok) co_return;
    engine::ReviewTicket launch = prompt.LaunchReviewFlow();
    while (!launch->done) co_await engine::NextFrame();
    // The store keeps the answer; the game does not use it.
}

void GameController::SetAntiAliasing() {
    engine::Application::antiAliasing = configAntiAliasing ? kAntiAliasingSamples : 0;
}

void GameController::TapConfig() {
    if (auto* s = Sfx()) s->PlayButton();
    world().InstantiateIfGiven(UIConfig, "GameController.UIConfig");
}

engine::Routine GameController::AutoShowIS() {
    // One routine a cycle, as long as the controller lives.
    for (;;) {
        Log::Info("AUTO SHOW IS");
        co_await engine::WaitForSeconds(kInterstitialEverySeconds);
        ShowIS();
    }
}

void GameController::ShowIS() {
    Log::Info("*** @@@ SHOW IS");
    IAdsManager* ads = IAdsManager::Instance;
    if (!isAdEnable || !ads || !ads->IsInterstitialReady()) return;
    if (GetPriority(vCamRV) == kAdBreakCameraPriority) return;
    SetPriority(vCamRV, kAdBreakCameraPriority);
    SetHudOpacity(UIIngame, 0.0f);
    if (currentOpenUI) world().Destroy(currentOpenUI.Get());
    ads->ShowInterstitial();
}

void GameController::OnRVTimerPopupCompleted() {
    SetPriority(vCamRV, 0);
    SetHudOpacity(UIIngame, 1.0f);
}

}  // namespace game
