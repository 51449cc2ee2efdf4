#include "game/progression/UIAreaProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void UIAreaProgress::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    UpdateBar();
    if (auto* hub = EventsManager::Instance) hub->ActionAreaFound.Subscribe(this, &UIAreaProgress::OnAreaFound);
}

void UIAreaProgress::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) hub->ActionAreaFound.Unsubscribe(this, &UIAreaProgress::OnAreaFound);
}

// The controller counts the new area in its own handler of the same event,
// which may run after ours; half a second later the count is certain.
void UIAreaProgress::OnAreaFound() {
    Invoke("UpdateBar", 0.5f, [this] { UpdateBar(); });
}

void UIAreaProgress::UpdateBar() {
    // Out of 13, whatever the settings store claims: the bar never runs past
    // full or below empty, and found * 100 cannot overflow.
    int found = GameController::Instance ? GameController::Instance->GetAreaFoundCount() : 0;
    found = std::clamp(found, 0, kAreaCount);
    if (auto* s = slider.Get()) s->SetValue(static_cast<float>(found * 100 / kAreaCount) / 100.0f);
    if (auto* m = message.Get()) m->SetText(engine::Format("UNLOCKED {0}/13", {std::to_string(found)}));
}

}  // namespace game
