#include "game/economy/MachineBurn.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/path/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/core/GameController.h"
#include "game/economy/FillPiles.h"
#include "game/economy/IDancingPlayer.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {
const glm::vec3 kOutOfSight{0.0f, -400.0f, 0.0f};
EventsManager* Hub() { return EventsManager::Instance; }
int Level() { return GameController::Instance ? GameController::Instance->levelBurnMachine : 0; }
}  // namespace

void MachineBurn::Awake() {
    statusTrashList = TakeHiddenPiles(statusTrashBags.Get());
    if (auto* ps = trashParticle.Get()) ps->Stop();
}

void MachineBurn::Start() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) hub->ActionCashChanged.Subscribe(this, &MachineBurn::UpdateStatus);
    UpdateStatus(0);
}

void MachineBurn::OnDestroy() {
    if (auto* hub = Hub()) hub->ActionCashChanged.Unsubscribe(this, &MachineBurn::UpdateStatus);
}

void MachineBurn::Update() {
    if (!isMachineWorking) {
        if (trashCount >= 1) {
            unloadDelay = isFirstTime ? 0.0f : unloadDelayTime;
            isFirstTime = false;
            isMachineWorking = true;
        }
        return;
    }
    unloadDelay -= engine::Time::deltaTime;
    if (unloadDelay <= 0.0f) SendBag();
    if (trashCount < 1) isMachineWorking = false;
}

void MachineBurn::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    EventsManager* hub = Hub();
    if (hub) hub->OnShowUI(GameUI::BurnMachine, 0);
    auto* gc = GameController::Instance;
    if (gc && gc->trash > 0 && trashCount < maxTrash) {
        StopRoutine("StartLoading");
        StartRoutine("StartLoading", StartLoading());
    } else if (hub) {
        hub->OnShowUI(GameUI::BurnMachineDesc, 0);
    }
}

void MachineBurn::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StopRoutine("StartLoading");
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) {
        hub->OnHideUI(GameUI::BurnMachineDesc, 0);
        hub->OnHideUI(GameUI::BurnMachine, 0);
    }
}

void MachineBurn::UpdateStatus(int) {
    maxTrash = _gameData.GetBurnMachineGarbageLimit(Level());
    if (auto* label = textPercent.Get()) label->SetText(std::to_string(trashCount) + "/" + std::to_string(maxTrash));
    if (auto* fill = percentImage.Get())
        fill->fillAmount = maxTrash > 0 ? static_cast<float>(trashCount) / static_cast<float>(maxTrash) : 0.0f;
}

void MachineBurn::CheckTrashCount() {
    UpdateStatus(0);
    StepFillPiles(statusTrashList, currentChildTrash, trashCount, kUnitsPerPile);
}

void MachineBurn::DisposalMethod() {
    auto* gc = GameController::Instance;
    if (!gc || gc->trash <= 0 || trashCount >= maxTrash) return;
    gc->UnloadTrash(TrashType::Normal, -1);
    ++trashCount;
    CheckTrashCount();
    if (trashCount == maxTrash || gc->trash <= 0) StopLoading();
}

void MachineBurn::StopLoading() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* dancer = IDancingPlayer::Get()) dancer->StopDancing();
    StopRoutine("StartLoading");
}

void MachineBurn::SendBag() {
    const float scale = engine::Random::Range(0.8f, 1.0f);
    engine::GameObject& bag = world().Instantiate(trashTemplate, kOutOfSight);
    bag.transform().SetLocalScale(glm::vec3(scale));
    listTrash.emplace_back(&bag);
    if (auto* follower = bag.GetComponentInChildren<engine::SplineFollower>(true)) {
        follower->spline = splinePath;
        // Past level 14 the tuning gives a ride of no length or less; the bag
        // still rides, at the shortest ride.
        follower->duration = std::max(kShortestRide, _gameData.GetBurnMachineConveyorDuration(Level()));
        follower->wrapMode = engine::SplineWrapMode::Once;
        follower->SetOnEnd([this](float last) { OnEndReached(last); }, this);
    } else {
        engine::Log::Warn("[MachineBurn] bag template without a SplineFollower");
        OnEndReached(1.0f);
    }
    // The countdown is 0 or just below here, so the pause lies between about
    // 2.5 and 3 seconds: the game's own rule, kept as it is.
    unloadDelay = engine::Random::Range(unloadDelayTime, unloadDelay + kPauseSpread);
    trashCount = std::max(0, trashCount - kUnitsPerBag);
    CheckTrashCount();
}

void MachineBurn::OnEndReached(float) {
    if (listTrash.empty()) return;
    if (auto* oldest = listTrash.front().Get()) world().Destroy(oldest);
    listTrash.erase(listTrash.begin());
}

engine::Routine MachineBurn::StartLoading() {
    engine::Haptics::Medium();
    co_await engine::WaitForSeconds(kLoadingStartDelay);
    if (auto* ps = trashParticle.Get()) ps->Play();
    for (;;) {
        for (int i = 0; i < _gameData.Garbage_Disposal_Multiplier; ++i) DisposalMethod();
        co_await engine::WaitForSeconds(_gameData.Garbage_Disposal_Speed);
    }
}

}  // namespace game
