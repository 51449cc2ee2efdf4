/*
 * Runs the offer shown for a finished toy, from the hidden popup to one answer. Awake hides the
 * body and both buttons; InitOffer then fills in the name and values, subscribes to the end of
 * rewarded videos and starts the ShowOptions routine, which reveals the parts in turn.
 * ClickCollect answers at once, while ClickDoubleIt merely asks for a video and leaves the answer
 * to OnRewardedEnded. Both answers share _answered, so the toy is reported once before the popup
 * destroys itself.
 */
#include "game/progression/UIToyPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {

std::string CoinsValue(int value) { return engine::Format("+{0} coins value", {std::to_string(value)}); }

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.Get()) o->SetActive(on);
}

}  // namespace

const char* UIToyPopup::DisplayName(ToyType toy) { return MaterialOf(toy).toyName; }

// The material entry holds a pointer to a GameData member, so the value is read from this popup's
// own _gameData.
int UIToyPopup::Value(ToyType toy) const { return _gameData.*(MaterialOf(toy).toyValue); }

void UIToyPopup::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>())
        if (auto* gc = GameController::Instance; gc && gc->mainCamera) canvas->worldCamera = gc->mainCamera;
    SetActive(btDouble, false);
    SetActive(btCollect, false);
    if (auto* label = toyName.Get()) label->SetText("");
    if (auto* group = container.Get()) group->alpha = 0.0f;
}

void UIToyPopup::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) hub->ActionRewardedEnded.Unsubscribe(this, &UIToyPopup::OnRewardedEnded);
}

void UIToyPopup::InitOffer(ToyType toy) {
    toyType = toy;
    if (!_subscribed) {
        if (auto* hub = EventsManager::Instance) hub->ActionRewardedEnded.Subscribe(this, &UIToyPopup::OnRewardedEnded);
        _subscribed = true;
    }
    // A repeated offer restarts the delays instead of running two reveals side by side.
    StopRoutine("ShowOptions");
    StartRoutine("ShowOptions", ShowOptions());
    if (auto* label = toyName.Get()) label->SetText(DisplayName(toy));
    if (auto* label = textCollectValue.Get()) label->SetText(CoinsValue(Value(toy)));
    // A toy worth 10 reads "+10 coins value" beside the collect button and "+30 coins value" here.
    if (auto* label = textDoubleValue.Get()) label->SetText(CoinsValue(kTriple * Value(toy)));
}

void UIToyPopup::ClickCollect() {
    if (_answered) return;
    // Set before the event goes out, so a click or video end arriving during it stops at the
    // guard.
    _answered = true;
    if (auto* hub = EventsManager::Instance) hub->OnToyIsTaken(toyType, false);
    world().Destroy(&gameObject());
}

void UIToyPopup::ClickDoubleIt() {
    if (_answered) return;
    IAdsManager* ads = IAdsManager::Instance;
    if (auto* hub = EventsManager::Instance) hub->OnRVIsShowingState(true);
    if (ads) ads->ShowRewarded(AnalyticsEvents::ToyTriplePlacement(toyType));
}

// Any video end while the popup is open answers it: three toys when rewarded,
// else the one toy, so a video that failed or was closed still gives the toy.
void UIToyPopup::OnRewardedEnded(bool isRewarded) {
    if (_answered) return;
    _answered = true;
    engine::Analytics::DesignEvent(AnalyticsEvents::ToyTripleClosed(toyType));
    if (auto* hub = EventsManager::Instance) hub->OnToyIsTaken(toyType, isRewarded);
    world().Destroy(&gameObject());
}

engine::Routine UIToyPopup::ShowOptions() {
    co_await engine::WaitForSeconds(kBodyDelay);
    if (auto* group = container.Get()) group->alpha = 1.0f;
    // Readiness is checked once, at this moment; a video that loads later does not bring the
    // button in.
    if (IAdsManager* ads = IAdsManager::Instance; ads && ads->IsRewardedReady()) SetActive(btDouble, true);
    co_await engine::WaitForSeconds(kCollectDelay);
    SetActive(btCollect, true);
}

}  // namespace game
