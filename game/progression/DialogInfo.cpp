#include "game/progression/DialogInfo.h"

#include <string>

#include "engine/tween/Tween.h"
#include "game/events/EventsManager.h"

namespace game {

void DialogInfo::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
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
    int basic = -1, toy = -1;
    switch (gameUI) {
        case GameUI::StoreMetal:
            basic = _gameData.Cans_Pricing;
            toy = _gameData.Toy_Robot_Value;
            break;
        case GameUI::StorePlastic:
            basic = _gameData.Bottles_Pricing;
            toy = _gameData.Toy_Cat_Value;
            break;
        case GameUI::StoreOrganic:
            basic = _gameData.Bananas_Pricing;
            toy = _gameData.Toy_Cactus_Value;
            break;
        case GameUI::StorePaper:
            basic = _gameData.Boxes_Pricing;
            toy = _gameData.Toy_Dragon_Value;
            break;
        case GameUI::ToyRobotMachineDesc: basic = _gameData.Toy_Machine_Required_Cans; break;
        case GameUI::ToyCactusMachineDesc: basic = _gameData.Toy_Machine_Required_Bananas; break;
        case GameUI::ToyDragonMachineDesc: basic = _gameData.Toy_Machine_Required_Boxes; break;
        case GameUI::ToyLuckyCatMachineDesc: basic = _gameData.Toy_Machine_Required_Bottles; break;
        default: break;
    }
    if (auto* label = priceBasic.Get(); label && basic >= 0) label->SetText(std::to_string(basic));
    if (auto* label = priceToy.Get(); label && toy >= 0) label->SetText(std::to_string(toy));
}

void DialogInfo::OnShowUI(GameUI ui, int) {
    if (ui != gameUI) return;
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutElastic);
}

void DialogInfo::OnHideUI(GameUI ui, int) {
    if (ui != gameUI) return;
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), 0.0f, kHideSeconds).SetEase(engine::Ease::InBack);
}

}  // namespace game
