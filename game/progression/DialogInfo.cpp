/*
 * Fills a price bubble once from the game data, then scales it up and down as show and hide events
 * for its own gameUI arrive. OnEnable does the setup and OnDestroy undoes the subscription.
 */
#include "game/progression/DialogInfo.h"

#include <string>

#include "engine/tween/Tween.h"
#include "game/core/Materials.h"
#include "game/events/EventsManager.h"

namespace game {

void DialogInfo::OnEnable() {
    // Later enables must not subscribe again or shrink a bubble that is showing.
    if (_enabledOnce) return;
    _enabledOnce = true;
    // Cleared before Fill, which leaves this label untouched over a toy machine.
    if (auto* toy = priceToy.Get()) toy->SetText("");
    Fill();
    if (auto* hub = EventsManager::Instance) {
        hub->ActionShowUI.Subscribe(this, &DialogInfo::OnShowUI);
        hub->ActionHideUI.Subscribe(this, &DialogInfo::OnHideUI);
        _subscribed = true;
    }
    transform().SetLocalScale(glm::vec3(0.0f));
}

void DialogInfo::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) {
        hub->ActionShowUI.Unsubscribe(this, &DialogInfo::OnShowUI);
        hub->ActionHideUI.Unsubscribe(this, &DialogInfo::OnHideUI);
    }
}

void DialogInfo::Fill() {
    // A store's bubble shows the coins per item and per toy; a toy machine's
    // the items it takes for a toy.
    int basic = -1, toy = -1;
    // The row whose store or toy machine matches gameUI supplies the numbers; -1 means nothing was
    // found, so 0 can still be shown.
    for (const Material& m : Materials()) {
        if (gameUI == m.store) {
            basic = _gameData.*m.itemPrice;
            toy = _gameData.*m.toyValue;
        } else if (gameUI == m.toyMachineDesc) {
            basic = _gameData.*m.toyMachineRequired;
        }
    }
    if (auto* label = priceBasic.Get(); label && basic >= 0) label->SetText(std::to_string(basic));
    if (auto* label = priceToy.Get(); label && toy >= 0) label->SetText(std::to_string(toy));
}

void DialogInfo::OnShowUI(GameUI ui, int) {
    if (ui != gameUI) return;
    // Ends a running hide, so the bubble grows from its present size.
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutElastic);
}

void DialogInfo::OnHideUI(GameUI ui, int) {
    if (ui != gameUI) return;
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), 0.0f, kHideSeconds).SetEase(engine::Ease::InBack);
}

}  // namespace game
