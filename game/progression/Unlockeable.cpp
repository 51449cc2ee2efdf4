#include "game/progression/Unlockeable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {
constexpr const char* kUnlocking = "StartUnlocking";

// The payment: a pause on entry, then a few coins a step at a fast tick.
constexpr float kPaymentDelay = 0.5f;    // seconds from the entry to the first coin
constexpr float kPaymentTick = 0.0025f;  // seconds between steps (one frame in practice)
// Coins a step by the piece's price: up to 500, 1000, 1500 and beyond.
constexpr int kPriceSteps[] = {500, 1000, 1500};
constexpr int kFewestCoinsPerStep = 2;
// The build-up show once bought.
constexpr float kShrinkSeconds = 0.4f;   // the locked look folding away
constexpr float kGrowSeconds = 0.9f;     // each unlocked piece popping up
constexpr float kGrowDelay = 0.5f;       // seconds before the pieces pop up
constexpr float kAskRatingDelay = 1.0f;  // seconds after the show, where the piece asks for a rating

void StopCounterSound() {
    if (auto* s = SFXManager::Instance) s->StopSoundLoop();
}

void Save() {
    if (auto* gc = GameController::Instance) gc->SaveJsonData();
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool value) {
    if (auto* o = obj.Get()) o->SetActive(value);
}
}  // namespace

void Unlockeable::Awake() { ComputePrice(); }

// Runs once, whichever comes first: our own Awake or a load of the save. A
// save applied before the price was known would otherwise be cut to zero.
void Unlockeable::ComputePrice() {
    if (_priced) return;
    _priced = true;
    int price = unlockableName == UnlockableNames::Bridge_Unlocked ? _gameEconomy.GetPriceBridge(itemNumber)
                                                                   : _gameEconomy.GetPriceUnlockables(itemNumber);
    cost = originalCost = price;
    CheckStatus();
    UpdateCost();
}

engine::BoxCollider* Unlockeable::Volume() const { return gameObject().GetComponent<engine::BoxCollider>(); }

void Unlockeable::CheckStatus() {
    engine::BoxCollider* volume = Volume();
    if (isHidden) {
        SetActive(whenLocked, false);
        SetActive(whenUnlocked, false);
        if (volume) volume->SetEnabled(false);
        return;
    }
    if (volume) volume->SetEnabled(true);
    SetActive(whenLocked, true);
    if (isUnlocked) {
        if (volume) volume->SetEnabled(false);
        SetActive(whenUnlocked, true);
        SetActive(whenLocked, false);
    } else {
        SetActive(whenUnlocked, false);
        UpdateCost();
    }
}

void Unlockeable::UpdateCost() {
    if (cost > originalCost) cost = originalCost;
    if (auto* image = percentImage.Get()) {
        // A piece without a price (never with the economy's values) reads as paid.
        image->fillAmount =
            originalCost > 0
                ? (static_cast<float>(originalCost - cost) * 100.0f / static_cast<float>(originalCost)) / 100.0f
                : 1.0f;
    }
    if (auto* label = costText.Get()) label->SetText(std::to_string(cost));
}

void Unlockeable::SetVisible() {
    isHidden = false;
    CheckStatus();
}

void Unlockeable::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (isHidden || isUnlocked) return;
    // A second entry without an exit (a switched collider ends a stay
    // silently) restarts the payment instead of running two at double rate.
    StopRoutine(kUnlocking);
    StartRoutine(kUnlocking, StartUnlocking());
}

void Unlockeable::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (isHidden) return;
    Save();
    StopCounterSound();
    StopRoutine(kUnlocking);
}

int Unlockeable::CoinsPerStep(int price) {
    int coins = kFewestCoinsPerStep;
    for (int step : kPriceSteps) coins += price >= step ? 1 : 0;
    return coins;
}

engine::Routine Unlockeable::StartUnlocking() {
    engine::Haptics::Medium();
    co_await engine::WaitForSeconds(kPaymentDelay);
    if (auto* s = SFXManager::Instance) s->PlayContadorDesbloquear();
    const int perStep = CoinsPerStep(originalCost);
    for (;;) {
        for (int i = 0; i < perStep; ++i)
            if (!UnlockCounter()) co_return;
        co_await engine::WaitForSeconds(kPaymentTick);
    }
}

bool Unlockeable::UnlockCounter() {
    GameController* gc = GameController::Instance;
    if (gc && gc->IsResettingData()) {
        engine::Log::Info("[Unlockeable] " + gameObject().name + ": payment stopped, all data is being reset");
        StopCounterSound();
        return false;
    }
    if (!gc || gc->coins <= 0) {
        StopCounterSound();
        return false;
    }
    if (cost <= 0) {
        // Only a damaged save leaves a piece paid in full but still locked;
        // finish it instead of leaving a pad that can never be bought.
        if (!isUnlocked) Unlock();
        return false;
    }
    gc->OnCashChanged(-1);
    --cost;
    UpdateCost();
    if (cost == 0) {
        Unlock();
        return false;
    }
    return true;
}

void Unlockeable::Unlock() {
    // Unlocking is final: a second call (the developer's unlock-all over
    // pieces already bought) must not count the buy again or replay the build.
    if (isUnlocked) return;
    GameController* gc = GameController::Instance;
    EventsManager* hub = EventsManager::Instance;
    const bool tutorialRunning = gc && gc->tutorialStatus != -1;

    StopCounterSound();
    if (auto* s = SFXManager::Instance) s->PlayDesbloqueado();
    if (gc) gc->RegisterBuyOrder();

    if (unlockableName != UnlockableNames::Bridge_Unlocked) {
        if (unlockableName == UnlockableNames::Store_Metal_Unlocked && tutorialRunning && hub)
            hub->OnGameEvent(GameEvents::TutoMetalStoreUnlocked);
        engine::Analytics::DesignEvent(AnalyticsEvents::Unlockable(gameObject().name));
    } else {
        if (itemNumber == 0 && tutorialRunning && hub) hub->OnGameEvent(GameEvents::TutoFirstBridgeUnlocked);
        engine::Analytics::DesignEvent(AnalyticsEvents::UnlockablesBridge(unlockableID));
        engine::Analytics::DesignEvent(AnalyticsEvents::NavigationBridge(unlockableID));
    }

    if (auto* volume = Volume()) volume->SetEnabled(false);

    if (auto* locked = whenLocked.Get())
        for (engine::Transform* child : locked->transform().children())
            engine::Tween::Scale(*child, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);

    if (auto* unlocked = whenUnlocked.Get()) {
        unlocked->SetActive(true);
        const auto& children = unlocked->transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            engine::Transform* child = children[i];
            glm::vec3 scale = child->localScale();
            child->SetLocalScale(glm::vec3(0.0f));
            const bool last = i + 1 == children.size();
            engine::Tween::Scale(*child, scale, kGrowSeconds)
                .SetEase(engine::Ease::OutElastic)
                .SetDelay(kGrowDelay)
                .SetLink(*this)
                .OnComplete([this, last] {
                    if (last) SetActive(whenLocked, false);
                    if (askRating) Invoke("AskRating", kAskRatingDelay, [this] { AskRating(); });
                });
        }
    }

    for (auto& next : listUnlockables) {
        if (auto* u = next.Get()) {
            u->isHidden = false;
            u->CheckStatus();
        }
    }
    isUnlocked = true;
    Save();
    StopRoutine(kUnlocking);
    if (gc) gc->ShowIS();
}

void Unlockeable::AskRating() {
    if (auto* gc = GameController::Instance) gc->CallAskRating();
}

void Unlockeable::PopulateSaveData(SaveData& saveData) {
    saveData.unlockeablesData.push_back({gameObject().name, cost, isUnlocked, isHidden});
}

void Unlockeable::LoadFromSaveData(const SaveData& saveData) {
    ComputePrice();
    for (const SaveData::UnlockeableData& data : saveData.unlockeablesData) {
        if (data.idStr != gameObject().name) continue;
        cost = std::max(data.cost, 0);  // a negative cost from a damaged save is nothing left to pay
        isUnlocked = data.isUnlocked;
        isHidden = data.isHidden;
        CheckStatus();
        return;
    }
}

}  // namespace game
