/*
 * Moves trash from the player into the hopper and out again in bags, two flows that meet in
 * trashCount. Entering the trigger starts StartLoading, which calls DisposalMethod for each unit
 * until the hopper is full, the player has none left or walks away. Separately, a machine's update
 * drives RunBagging, which calls its SendBag. Both flows end in CheckTrashCount, so the display
 * follows every change.
 */
#include "game/economy/TrashHopper.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/core/GameController.h"
#include "game/economy/FillPiles.h"
#include "game/economy/IDancingPlayer.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {
EventsManager* Hub() { return EventsManager::Instance; }
}  // namespace

// ---- lifecycle -------------------------------------------------------------

void TrashHopper::Awake() {
    statusTrashList = TakeHiddenPiles(statusTrashBags.Get());
    if (auto* ps = trashParticle.Get()) ps->Stop();
}

void TrashHopper::Start() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) hub->ActionCashChanged.Subscribe(this, &TrashHopper::UpdateStatus);
    UpdateStatus(0);
}

void TrashHopper::OnDestroy() {
    // Pairs with the subscription in Start, so the hub keeps no handler to a destroyed machine.
    if (auto* hub = Hub()) hub->ActionCashChanged.Unsubscribe(this, &TrashHopper::UpdateStatus);
}

void TrashHopper::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    EventsManager* hub = Hub();
    if (hub) hub->OnShowUI(_rules.panel, PanelId());
    auto* gc = GameController::Instance;
    if (gc && gc->trash > 0 && trashCount < maxTrash) {
        // One copy only, even if the body enters twice without leaving.
        StopRoutine("StartLoading");
        StartRoutine("StartLoading", StartLoading());
    } else if (hub) {
        hub->OnShowUI(_rules.descPanel, PanelId());
    }
}

void TrashHopper::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StopRoutine("StartLoading");
    OnPlayerLeft();
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* hub = Hub()) {
        hub->OnHideUI(_rules.descPanel, PanelId());
        hub->OnHideUI(_rules.panel, PanelId());
    }
}

// ---- operations ------------------------------------------------------------

void TrashHopper::RunBagging(float countdownRate) {
    if (isMachineWorking) {
        unloadDelay -= countdownRate * engine::Time::deltaTime;
        // SendBag must set a new unloadDelay and call TakeBagOut; otherwise the countdown stays
        // spent and another bag leaves on every call.
        if (unloadDelay <= 0.0f) SendBag();
        if (trashCount <= 0) isMachineWorking = false;
    } else if (trashCount > 0) {
        unloadDelay = isFirstTime ? 0.0f : unloadDelayTime;
        isFirstTime = false;
        isMachineWorking = true;
    }
}

void TrashHopper::TakeBagOut() {
    // The last bag may be partly filled: 25 units go 15, 5, 0, and the clamp stops the count at
    // zero.
    trashCount = std::max(0, trashCount - kUnitsPerBag);
    CheckTrashCount();
}

void TrashHopper::RefreshDisplay() {
    if (auto* label = textPercent.Get()) label->SetText(std::to_string(trashCount) + "/" + std::to_string(maxTrash));
    // The casts keep the fraction, so 55 of 110 gives 0.5; a capacity of 0 shows an empty bar
    // instead of dividing by it.
    if (auto* fill = percentImage.Get())
        fill->fillAmount = maxTrash > 0 ? static_cast<float>(trashCount) / static_cast<float>(maxTrash) : 0.0f;
}

// One pile from the first unit and one more for every further few; the scene
// provides enough piles for the largest capacity.
void TrashHopper::CheckTrashCount() {
    ShowFill();
    StepFillPiles(statusTrashList, currentChildTrash, trashCount, _rules.unitsPerPile);
}

void TrashHopper::DisposalMethod() {
    auto* gc = GameController::Instance;
    // Checked for each unit because the loop in StartLoading finishes its batch even after
    // StopLoading: with a multiplier of 5 and 2 units left, the last three calls do nothing.
    if (!gc || gc->trash <= 0 || trashCount >= maxTrash) return;
    gc->UnloadTrash(TrashType::Normal, -1);
    ++trashCount;
    CheckTrashCount();
    if (trashCount == maxTrash || gc->trash <= 0) StopLoading();
}

// Loading does not resume when a bag later frees room; the player has to enter again.
void TrashHopper::StopLoading() {
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* dancer = IDancingPlayer::Get()) dancer->StopDancing();
    StopRoutine("StartLoading");
}

// ---- routines --------------------------------------------------------------

engine::Routine TrashHopper::StartLoading() {
    engine::Haptics::Medium();
    co_await engine::WaitForSeconds(_rules.loadingStartDelay);
    if (auto* ps = trashParticle.Get()) ps->Play();
    // No exit of its own: StopRoutine ends it, from StopLoading or when the player leaves.
    for (;;) {
        for (int i = 0; i < _gameData.Garbage_Disposal_Multiplier; ++i) DisposalMethod();
        if (_rules.realtimeTicks)
            co_await engine::WaitForSecondsRealtime(_gameData.Garbage_Disposal_Speed);
        else
            co_await engine::WaitForSeconds(_gameData.Garbage_Disposal_Speed);
    }
}

}  // namespace game
