/*
 * Runs an offer from opening to answer. Opening subscribes to the end of videos and starts
 * ShowOptions, which reveals the body and later the lose-it button. Declining and the end of a
 * video both lead to Answer, which publishes the result and destroys the popup. The two concrete
 * offers only add their own Refresh and, for the retake, the opening and closing hooks.
 */
#include "game/progression/UIAccesoryPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

// ---- the shared offer ------------------------------------------------------

void UIAccesoryOffer::SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    if (auto* g = group.Get()) {
        g->alpha = shown ? 1.0f : 0.0f;
        // Hidden, it takes no taps either.
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
}

void UIAccesoryOffer::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>())
        if (auto* gc = GameController::Instance; gc && gc->mainCamera) canvas->worldCamera = gc->mainCamera;
    // Both groups start hidden and untappable; ShowOptions brings them in one after the other.
    SetGroup(container, false);
    SetGroup(btLoseIt, false);
}

void UIAccesoryOffer::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    if (auto* hub = EventsManager::Instance)
        hub->ActionRewardedEnded.Subscribe(this, &UIAccesoryOffer::OnRewardedEnded);
    // Calls the derived class's hook, and its pair OnClosed runs from OnDestroy. Because of the
    // guard above, switching the popup off and on doesn't open it twice.
    OnOpened();
    StartRoutine("ShowOptions", ShowOptions());
    Refresh();
    if (auto* sfx = SFXManager::Instance) sfx->PlaySpecial();
}

void UIAccesoryOffer::OnDestroy() {
    // An offer that was never enabled has announced nothing, so OnClosed must not run for it
    // either.
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance)
        hub->ActionRewardedEnded.Unsubscribe(this, &UIAccesoryOffer::OnRewardedEnded);
    OnClosed();
}

// OnEnable may already have filled the texts for the default accessory, hence the second Refresh.
void UIAccesoryOffer::SetAccesory(Accesories value) {
    accesory = value;
    Refresh();
}

void UIAccesoryOffer::Refresh() {
    const int gift = GameController::Instance ? GameController::Instance->incrementalGiftCoins : 0;
    if (auto* label = textGiftCoins.Get())
        label->SetText(engine::Format("<color=#3AE374>+{0}</color> GIFT COINS", {std::to_string(gift)}));
}

// Asking for the video answers nothing yet: the offer stays open until OnRewardedEnded delivers
// the result.
void UIAccesoryOffer::ClickCollect() {
    if (_answered) return;
    if (auto* hub = EventsManager::Instance) hub->OnRVIsShowingState(true);
    if (IAdsManager* ads = IAdsManager::Instance) ads->ShowRewarded(AnalyticsEvents::AccesoryPlacement(accesory));
}

void UIAccesoryOffer::ClickLoseIt() {
    if (_answered) return;
    if (auto* sfx = SFXManager::Instance) sfx->PlayClose();
    Answer(false);
}

// Any video end while the offer is open answers it.
void UIAccesoryOffer::OnRewardedEnded(bool isRewarded) {
    if (_answered) return;
    engine::Log::Info(std::string(LogName()) + " " + (isRewarded ? "True" : "False"));
    if (isRewarded) engine::Analytics::DesignEvent(AnalyticsEvents::AccesoryTaken(accesory));
    Answer(isRewarded);
}

void UIAccesoryOffer::Answer(bool taken) {
    // Set before the event goes out, so a handler that calls back into this popup finds it already
    // answered.
    _answered = true;
    if (auto* hub = EventsManager::Instance) hub->OnAccesoryIsTaken(accesory, taken);
    world().Destroy(&gameObject());
}

// Counted from opening, the body shows at 1 second and the lose-it button at 4. The suggestion is
// reported with the body, by which time SetAccesory has normally replaced the default.
engine::Routine UIAccesoryOffer::ShowOptions() {
    co_await engine::WaitForSeconds(kBodyDelay);
    SetGroup(container, true);
    engine::Analytics::DesignEvent(AnalyticsEvents::AccesorySuggested(accesory));
    // The gift amount may have changed during the wait, so the line is written again as it becomes
    // visible.
    Refresh();
    co_await engine::WaitForSeconds(kLoseItDelay);
    SetGroup(btLoseIt, true);
}

// ---- the offer of a pick-up ---------------------------------------------------

UIAccesoryPopup::UIAccesoryPopup() {
    // The texts are stored by enum value, not by catalogue order, so each entry's value must be
    // below kOffered.
    for (const AccesoryEntry& e : AccesoryCatalogue::Entries()) {
        nameStrings[static_cast<size_t>(e.accesory)] = e.name;
        descStrings[static_cast<size_t>(e.accesory)] = e.description;
    }
}

void UIAccesoryPopup::Refresh() {
    UIAccesoryOffer::Refresh();
    const int i = static_cast<int>(accesory);
    // The retake values have no words here; a stray one shows an empty offer.
    const bool known = i >= 0 && i < AccesoryCatalogue::kOffered;
    if (auto* label = textName.Get()) label->SetText(known ? nameStrings[static_cast<size_t>(i)] : "");
    if (auto* label = textDesc.Get()) label->SetText(known ? descStrings[static_cast<size_t>(i)] : "");
}

// ---- the vehicle offered again ------------------------------------------------------

void UIAccesoryRetake::Refresh() {
    UIAccesoryOffer::Refresh();
    // Any value other than ScooterRetake shows the skateboard picture.
    if (auto* preview = uiPreview.Get())
        preview->sprite = accesory == Accesories::ScooterRetake ? spriteScooter : spriteSkate;
}

// Paired with OnClosed, which hides the same NPCMessage window with the same 0; the two must stay
// matched.
void UIAccesoryRetake::OnOpened() {
    if (auto* hub = EventsManager::Instance) hub->OnShowUI(GameUI::NPCMessage, 0);
}

void UIAccesoryRetake::OnClosed() {
    if (auto* hub = EventsManager::Instance) hub->OnHideUI(GameUI::NPCMessage, 0);
}

}  // namespace game
