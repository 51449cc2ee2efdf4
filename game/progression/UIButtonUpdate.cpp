/*
 * Keeps one upgrade panel in step with the game and passes its purchases on. UpdateData reads
 * level, price and texts for the panel's updateType, then UpdateUI draws them and picks between
 * the buy button, the video button and the bare price. Clicks go to the controller, at once for
 * coins or after a rewarded video. The cash event triggers the redraw, and a video upgrade adds a
 * delayed one of its own.
 */
#include "game/progression/UIButtonUpdate.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool value) {
    if (auto* o = obj.Get()) o->SetActive(value);
}
void Label(const engine::Ref<engine::Text>& label, std::string value) {
    if (auto* l = label.Get()) l->SetText(std::move(value));
}
// Without an ads manager no video counts as ready, so the panel falls back to showing the price.
bool RewardedReady() {
    auto* ads = IAdsManager::Instance;
    return ads && ads->IsRewardedReady();
}
}  // namespace

void UIButtonUpdate::OnEnable() {
    // Besides double subscription, this prevents the level bars from being collected a second
    // time.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* hub = EventsManager::Instance) {
        hub->ActionCashChanged.Subscribe(this, &UIButtonUpdate::UpdateData);
        hub->ActionRewardedEnded.Subscribe(this, &UIButtonUpdate::OnRewardedEnded);
    }
    // Bars follow the order of the children. A child without an Image still takes up its index,
    // and UpdateUI passes over it.
    if (auto* parent = levelStatusParent.Get())
        for (engine::Transform* child : parent->transform().children())
            levelBars.emplace_back(child->gameObject().GetComponent<engine::Image>());
    UpdateData(0);
}

void UIButtonUpdate::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) {
        hub->ActionCashChanged.Unsubscribe(this, &UIButtonUpdate::UpdateData);
        hub->ActionRewardedEnded.Unsubscribe(this, &UIButtonUpdate::OnRewardedEnded);
    }
}

// The argument only fits the event's signature and is ignored, which is why other callers pass 0.
// All values are read afresh from the controller.
void UIButtonUpdate::UpdateData(int /*value*/) {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    int level = 0, maxLevel = 0;
    switch (updateType) {
        case UpdateType::PlayerVacuum:
            idRewardedName = "rvUpgradeVacuum";
            nextLevel = "POWER <color=#32FF7E><size=23>+10%</size></color>";
            level = gc->levelVacuum;
            // Prices are looked up by the level the player has now, while the capacity texts
            // further down ask for level + 1, the one being sold.
            nextLevelCost = _gameEconomy.GetPriceUpgradeVacuum(level);
            maxLevel = gc->GetMaxLevelVacuum();
            currentLevel = gc->GetCurrentUpgradeVacuum();
            break;
        case UpdateType::PlayerSpeed:
            idRewardedName = "rvUpgradeRun";
            nextLevel = "SPEED <color=#32FF7E><size=23>+10%</size></color>";
            level = gc->levelSpeed;
            nextLevelCost = _gameEconomy.GetPriceUpgradeRun(level);
            maxLevel = gc->GetMaxLevelSpeed();
            currentLevel = gc->GetCurrentUpgradeRun();
            break;
        case UpdateType::PlayerBackpack:
            idRewardedName = "rvUpgradeBackpack";
            level = gc->levelBackpack;
            nextLevel = engine::Format("CAPACITY <color=#32FF7E><size=23>{0}</size></color>",
                                       {std::to_string(_gameData.GetBagLimit(level + 1))});
            nextLevelCost = _gameEconomy.GetPriceUpgradeBag(level);
            maxLevel = gc->GetMaxLevelBackpack();
            currentLevel = gc->GetCurrentUpgradeBackpack();
            break;
        case UpdateType::PlayerMachine:
            // The id keeps the machines' placements apart: machine 2 asks for
            // rvUpgradeCoinMachine2.
            idRewardedName = engine::Format("rvUpgradeCoinMachine{0}", {std::to_string(id)});
            level = gc->GetLevelMachine(id);
            nextLevel = engine::Format("CAPACITY <color=#32FF7E><size=23>{0}</size></color>",
                                       {std::to_string(_gameData.GetCoinMachineGarbageLimit(level + 1))});
            nextLevelCost = _gameEconomy.GetPriceUpgradeCoinMachine(level);
            maxLevel = gc->GetMaxLevelMachine();
            currentLevel = gc->GetCurrentUpgradeMachine(id);
            break;
    }
    // Levels count from zero, so with a maxLevel of 10 the top is level 9, where 9 + 1 reaches the
    // limit.
    currentLevelNumber = level;
    // At or past the last record: a level beyond the table counts as the top.
    isMaxUpgrade = level + 1 >= maxLevel;
    UpdateUI();
}

void UIButtonUpdate::UpdateUI() {
    // A level record naming no known icon keeps the one the panel was built with.
    if (auto* image = icon.Get(); image && !currentLevel.icon.empty())
        if (engine::SpriteId found = engine::SpriteRegistry::Find(currentLevel.icon); found != engine::SpriteId::None)
            image->sprite = found;
    // At level 3 the bars 0, 1 and 2 are green and the rest gray; at level 0 none is green.
    for (size_t i = 0; i < levelBars.size(); ++i)
        if (auto* bar = levelBars[i].Get())
            bar->color = static_cast<int>(i) < currentLevelNumber ? greenColor : grayColor;

    // The top level leaves nothing to sell, so both buttons, the price and the coin are hidden.
    // The return keeps the code below from showing them again.
    if (isMaxUpgrade) {
        Label(description, "MAX");
        Show(btWatchVideo, false);
        Show(btBuy, false);
        Show(costObject, false);
        Label(cost, "");
        if (auto* c = coinIcon.Get()) c->gameObject().SetActive(false);
        return;
    }
    Label(description, nextLevel);
    Label(cost, std::to_string(nextLevelCost));
    Label(costPriceText, std::to_string(nextLevelCost));
    if (auto* c = coinIcon.Get()) c->gameObject().SetActive(true);

    GameController* gc = GameController::Instance;
    engine::SpriteId coin = spriteCoinOff;
    // Coins come first: having exactly the price is enough, and then no video is offered. With 80
    // coins against a price of 100, the video button appears if a video is ready, otherwise the
    // price with the coin in its off state.
    if (gc && gc->coins >= nextLevelCost) {
        Show(btWatchVideo, false);
        Show(btBuy, true);
        Show(costObject, false);
        coin = spriteCoinOn;
        Label(buyTextUp, "UPGRADE");
    } else if (RewardedReady()) {
        Show(btWatchVideo, true);
        Show(btBuy, false);
        Show(costObject, false);
        coin = spriteCoinOn;
    } else {
        Show(btWatchVideo, false);
        Show(btBuy, false);
        Show(costObject, true);
    }
    if (auto* c = coinIcon.Get()) c->sprite = coin;
}

// The false tells the controller that this is not a video reward. Nothing is redrawn here; the
// panel waits for ActionCashChanged.
void UIButtonUpdate::ClickBuy() {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    switch (updateType) {
        case UpdateType::PlayerVacuum: gc->BuyUpgradeVacuum(false); break;
        case UpdateType::PlayerSpeed: gc->BuyUpgradeSpeed(false); break;
        case UpdateType::PlayerBackpack: gc->BuyUpgradeBackpack(false); break;
        case UpdateType::PlayerMachine: gc->BuyUpgradeMachine(id, false); break;
    }
}

void UIButtonUpdate::ClickWatchVideo() {
    // Asked again at the click, since the button may have been drawn while a video was still
    // ready. It also guarantees that IAdsManager::Instance isn't null in the last line.
    if (!RewardedReady()) return;
    // Both marks are set before the video is requested, so that OnRewardedEnded recognises the
    // result however soon it comes.
    _whoCalledRv = updateType;
    isWatchingRV = true;
    if (auto* hub = EventsManager::Instance) hub->OnRVIsShowingState(true);
    IAdsManager::Instance->ShowRewarded(idRewardedName);
}

void UIButtonUpdate::OnRewardedEnded(bool isRewarded) {
    // The event reports any rewarded video, including those started by other offers, so a panel
    // reacts only when the type matches and a watch is marked as running.
    if (updateType != _whoCalledRv || !isWatchingRV) return;
    if (auto* hub = EventsManager::Instance) hub->OnRVIsShowingState(false);
    StartRoutine("ResetWatchingRV", ResetWatchingRV());
    // A video that ends without a reward still clears the showing state and the mark, but brings
    // no upgrade and no analytics event.
    if (isRewarded) {
        GiveUpgrade();
        engine::Analytics::DesignEvent(AnalyticsEvents::RewardedTaken(idRewardedName));
    }
}

// Mirrors ClickBuy with true in place of false, and goes by the type stored at the click.
void UIButtonUpdate::GiveUpgrade() {
    if (GameController* gc = GameController::Instance) {
        switch (_whoCalledRv) {
            case UpdateType::PlayerVacuum: gc->BuyUpgradeVacuum(true); break;
            case UpdateType::PlayerSpeed: gc->BuyUpgradeSpeed(true); break;
            case UpdateType::PlayerBackpack: gc->BuyUpgradeBackpack(true); break;
            case UpdateType::PlayerMachine: gc->BuyUpgradeMachine(id, true); break;
        }
    }
    StartRoutine("LateLvlUpdate", LateLvlUpdate());
}

// Reads the level again half a second after the upgrade. A purchase that costs no coins may not
// raise the cash event the panel otherwise relies on.
engine::Routine UIButtonUpdate::LateLvlUpdate() {
    co_await engine::WaitForSeconds(0.5f);
    UpdateData(0);
    UpdateUI();
}

// Started for every accepted result, rewarded or not; the mark stays set for another half second
// before the panel counts as idle.
engine::Routine UIButtonUpdate::ResetWatchingRV() {
    co_await engine::WaitForSeconds(0.5f);
    isWatchingRV = false;
}

}  // namespace game
