#include "game/economy/MachineA.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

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

constexpr float kCountdownRate = 1.5f;
constexpr float kShredderSpinUp = 50.0f;    // degrees per second, per second
constexpr float kShredderSpinDown = 60.0f;
constexpr float kShredderTopSpeed = 360.0f;
constexpr float kLoadingStartDelay = 0.6f;
constexpr float kSlowBagDuration = 8.0f;  // seconds on the conveyor for machines 1 and 2
const glm::vec3 kOutOfSight{0.0f, -400.0f, 0.0f};

EventsManager* Hub() { return EventsManager::Instance; }

}  // namespace

// ---- lifecycle -------------------------------------------------------------

void MachineA::Awake() {
    statusTrashList = TakeHiddenPiles(statusTrashBags.Get());
    if (auto* ps = trashParticle.Get()) ps->Stop();
}

void MachineA::Start() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) hub->ActionCashChanged.Subscribe(this, &MachineA::UpdateStatus);
    UpdateStatus(0);
}

void MachineA::OnDestroy() {
    if (auto* hub = Hub()) hub->ActionCashChanged.Unsubscribe(this, &MachineA::UpdateStatus);
}

void MachineA::Update() {
    const float dt = engine::Time::deltaTime;
    if (!listTrash.empty() || isMachineWorking) speedTrituradora += kShredderSpinUp * dt;
    else speedTrituradora -= kShredderSpinDown * dt;
    speedTrituradora = std::clamp(speedTrituradora, 0.0f, kShredderTopSpeed);

    if (isMachineWorking) {
        unloadDelay -= kCountdownRate * dt;
        if (unloadDelay <= 0.0f) SendBag();
        if (trashCount <= 0) isMachineWorking = false;
    } else if (trashCount > 0) {
        if (isFirstTime) {
            unloadDelay = 0.0f;
            isFirstTime = false;
        } else {
            unloadDelay = unloadDelayTime;
        }
        isMachineWorking = true;
    }

    float turn = speedTrituradora * dt;
    if (auto* wheel = trituradora.Get()) wheel->transform().Rotate({0.0f, turn, 0.0f});
    if (auto* wheel = trituradoraBig.Get()) wheel->transform().Rotate({0.0f, -turn, 0.0f});
}

void MachineA::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    EventsManager* hub = Hub();
    if (hub) hub->OnShowUI(GameUI::MachineCoins, id);
    auto* gc = GameController::Instance;
    if (gc && gc->trash > 0 && trashCount < maxTrash) {
        // One copy only, even if the body enters twice without leaving.
        StopRoutine("StartLoading");
        StartRoutine("StartLoading", StartLoading());
    } else if (hub) {
        hub->OnShowUI(GameUI::MachineCoinsDesc, id);
    }
}

void MachineA::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StopRoutine("StartLoading");
    if (auto* gc = GameController::Instance) gc->RateGamePopup();
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) {
        hub->OnHideUI(GameUI::MachineCoinsDesc, id);
        hub->OnHideUI(GameUI::MachineCoins, id);
    }
}

// ---- operations ------------------------------------------------------------

// Runs on every coin change, and after every machine upgrade through the
// refresh change of 0 that follows the level rise.
void MachineA::UpdateStatus(int) {
    int level = GameController::Instance ? GameController::Instance->GetLevelMachine(id) : 0;
    maxTrash = _gameData.GetCoinMachineGarbageLimit(level);
    RefreshDisplay();
}

void MachineA::RefreshDisplay() {
    if (auto* label = textPercent.Get()) label->SetText(std::to_string(trashCount) + "/" + std::to_string(maxTrash));
    if (auto* fill = percentImage.Get())
        fill->fillAmount = maxTrash > 0 ? static_cast<float>(trashCount) / static_cast<float>(maxTrash) : 0.0f;
}

int MachineA::LoadFromWorker(int units) {
    const int taken = std::clamp(maxTrash - trashCount, 0, std::max(units, 0));
    if (taken == 0) return 0;
    trashCount += taken;
    // The piles step one at a time from wherever they stand.
    if (currentChildTrash == -1) {
        currentChildTrash = 0;
        if (!statusTrashList.empty())
            if (auto* pile = statusTrashList.front().Get()) pile->SetActive(true);
    }
    CheckTrashCount();
    return taken;
}

void MachineA::DisposalMethod() {
    auto* gc = GameController::Instance;
    if (!gc || gc->trash <= 0 || trashCount >= maxTrash) return;
    gc->UnloadTrash(TrashType::Normal, -1);
    ++trashCount;
    CheckTrashCount();
    if (trashCount == maxTrash || gc->trash <= 0) StopLoading();
}

void MachineA::StopLoading() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* dancer = IDancingPlayer::Get()) dancer->StopDancing();
    StopRoutine("StartLoading");
}

// One pile from the first unit and one more for every further 20; the scene
// provides enough piles for the largest capacity.
void MachineA::CheckTrashCount() {
    RefreshDisplay();
    StepFillPiles(statusTrashList, currentChildTrash, trashCount, kUnitsPerPile);
}

void MachineA::SendBag() {
    engine::GameObject& bag = world().Instantiate(trashTemplate, kOutOfSight);
    auto* follower = bag.GetComponentInChildren<engine::SplineFollower>(true);
    listTrash.emplace_back(&bag);
    if (follower) {
        follower->spline = splinePath;
        if (id == 0) {
            // The tuning calls it a duration; machine 0's bags ride at it as a speed.
            const int level = GameController::Instance ? GameController::Instance->GetLevelMachine(0) : 0;
            follower->speed = _gameData.GetCoinMachineConveyorDuration(level);
        } else {
            unloadDelayTime = engine::Random::Range(4.0f, 6.0f);
            follower->duration = kSlowBagDuration;
        }
        follower->wrapMode = engine::SplineWrapMode::Once;
        follower->SetOnEnd([this](float last) { OnEndReached(last); }, this);
    } else {
        // A bag that cannot ride still pays its burst.
        engine::Log::Warn("[MachineA] bag template without a SplineFollower");
        OnEndReached(1.0f);
    }
    unloadDelay = unloadDelayTime;
    trashCount = std::max(0, trashCount - kUnitsPerBag);
    CheckTrashCount();
}

void MachineA::OnEndReached(float) {
    if (!listTrash.empty()) {
        if (auto* oldest = listTrash.front().Get()) world().Destroy(oldest);
        listTrash.erase(listTrash.begin());
    }
    if (!coinGroup) return;
    glm::vec3 at = coinSpawnPos ? coinSpawnPos->transform().position() : transform().position();
    float degrees = static_cast<float>(engine::Random::Range(0, 360));
    world().Instantiate(coinGroup, at, glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---- routines --------------------------------------------------------------

engine::Routine MachineA::StartLoading() {
    engine::Haptics::Medium();
    co_await engine::WaitForSeconds(kLoadingStartDelay);
    if (auto* ps = trashParticle.Get()) ps->Play();
    for (;;) {
        for (int i = 0; i < _gameData.Garbage_Disposal_Multiplier; ++i) DisposalMethod();
        co_await engine::WaitForSecondsRealtime(_gameData.Garbage_Disposal_Speed);
    }
}

}  // namespace game
