// The game controller's cargo and purse: trash and materials collected and
// unloaded, toys made and sold, coins paid, and the backpack growing with its load.
#include <algorithm>
#include <climits>

#include "engine/anim/BlendShapes.h"
#include "engine/physics/Collider.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerServices.h"
#include "game/core/Materials.h"
#include "game/events/AnalyticsEvents.h"

namespace game {

using engine::Haptics;
using namespace controller;

void GameController::OnTrashCollected(TrashType trashType) {
    if (const Material* m = MaterialOf(trashType)) {
        ++(this->*m->count);
        Haptics::Medium();
    } else {
        ++trash;
        Haptics::Light();
        if (tutorialStatus == 0) CheckTutorialCompleted();
    }
    UpdateBagSize();
    UpdateTexts();
}

void GameController::UnloadTrash(TrashType trashType, int value) {
    if (const Material* m = MaterialOf(trashType)) {
        this->*m->count += value;
    } else {
        trash += value;
        if (auto* p = Player()) p->DisposalDancing();
        if (tutorialStatus == 1) CheckTutorialCompleted();
    }
    Haptics::Light();
    UpdateBagSize();
    UpdateTexts();
}

void GameController::UnloadToys(TrashType trashType, int value) {
    if (const Material* m = MaterialOf(trashType)) {
        this->*m->toyCount += value;
        Haptics::Light();
    }
    UpdateBagSize();
    UpdateTexts();
}

void GameController::OnCashChanged(int value) {
    if (value <= 0) {
        coins += value;
    } else {
        // The purse saturates instead of wrapping round to a debt.
        long long next = static_cast<long long>(coins) + static_cast<long long>(value) * coinMultiplier;
        coins = static_cast<int>(std::min<long long>(next, INT_MAX));
        totalCoins = static_cast<int>(std::min<long long>(static_cast<long long>(totalCoins) + value, INT_MAX));
    }
    if (tutorialStatus == 2) CheckTutorialCompleted();
    Haptics::Light();
    UpdateTexts();
}

void GameController::UpdateBagSize() {
    IPlayerController* p = Player();
    engine::GameObject* bag = p ? p->bag() : nullptr;
    if (isScaling) {
        if (trash >= maxTrash) return;
        if (bag) engine::Tween::Kill(*bag);
        isScaling = false;
    }
    float s = std::clamp(static_cast<float>(trash) / 60.0f + 1.0f, 1.0f, 5.0f);
    if (bag) bag->transform().SetLocalScale(glm::vec3(s));
    if (engine::GameObject* special = p ? p->bagSpecial() : nullptr) {
        int weight = maxTrash > 0 ? std::clamp(static_cast<int>(static_cast<long long>(trash) * 100 / maxTrash), 0, 100) : 0;
        if (auto* shapes = special->GetComponentInChildren<engine::BlendShapes>(true))
            shapes->SetBlendShapeWeight(0, static_cast<float>(weight));
    }
    if (trash != maxTrash) return;
    isScaling = true;
    if (p) p->BagGetsFull();
    if (Hub()) Hub()->OnGameEvent(GameEvents::BagFull);
    if (tutorialStatus == -1 && helperCoinMachineCont <= 5) {
        if (engine::GameObject* point = TutorialPoint(1)) {
            point->SetActive(true);
            auto* volume = point->GetComponent<engine::Collider>();
            if (volume && !volume->enabled()) {
                volume->SetEnabled(true);
                ++helperCoinMachineCont;
                if (Hub()) Hub()->OnArrowTarget(&point->transform());
            }
        }
    }
    if (bag) engine::Tween::Scale(*bag, glm::vec3(s + 1.1f), 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

void GameController::PrizeCatchRats() {
    ++ratsCaught;
    StartRoutine("DelayAddCoins", DelayAddCoins(5, 0.0f));
}

engine::Routine GameController::DelayAddCoins(int quantity, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (itemCoinTemplate) {
        glm::vec3 at = Player() && Player()->PlayerTransform() ? Player()->PlayerTransform()->position() : glm::vec3(0);
        world().Instantiate(itemCoinTemplate, at);
    }
    co_await engine::WaitForSeconds(1.0f);
    quantity *= coinMultiplier;
    if (Hub()) Hub()->OnCashChanged(quantity);
}

int& GameController::ToyCounter(ToyType toyType) { return this->*MaterialOf(toyType).toyCount; }

void GameController::OnToyOffered(ToyType toyType, engine::Transform* target) {
    engine::Analytics::DesignEvent(AnalyticsEvents::ToyTripleSuggested(toyType));
    SetHudOpacity(UIIngame, 0.0f);
    SetFollow(vCamAccesory, target);
    SetPriority(vCamAccesory, kOfferCameraPriority);
    if (!UIToy) return;
    engine::GameObject& popup = world().Instantiate(UIToy);
    for (auto& c : popup.components())
        if (auto* t = dynamic_cast<IToyOfferPopup*>(c.get())) t->InitOffer(toyType);
}

void GameController::OnToyIsTaken(ToyType toyType, bool isDouble) {
    SetHudOpacity(UIIngame, 1.0f);
    SetPriority(vCamAccesory, 0);
    int quantity = isDouble ? 3 : 1;
    if (itemToyGroupTemplate) {
        glm::vec3 at = Player() && Player()->PlayerTransform() ? Player()->PlayerTransform()->position() : glm::vec3(0);
        engine::GameObject& group = world().Instantiate(itemToyGroupTemplate, at);
        for (auto& c : group.components())
            if (auto* g = dynamic_cast<IToyIconGroup*>(c.get())) g->Initialize(quantity, toyType);
    }
    StartRoutine("AddToyCountWithDelay", AddToyCountWithDelay(toyType, quantity));
    CheckTutorialCompleted();
}

engine::Routine GameController::AddToyCountWithDelay(ToyType toyType, int quantity) {
    co_await engine::WaitForSeconds(1.0f);
    ToyCounter(toyType) += quantity;
    Haptics::Heavy();
    co_await engine::WaitForSeconds(0.1f);
    UpdateTexts();
}

}  // namespace game
