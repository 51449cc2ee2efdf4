/*
 * Drives the character's animator flags, costume objects and effects, and offers a full bag to the
 * hired workers. The first instance to wake claims both static Instance pointers, and Update does
 * nothing on a later copy. Costume changes read their slot numbers from GameController and go
 * through ShowOnly; the vehicle slot also sets the ride flag and the extra speed. Walking and
 * dancing share one animator, so a change of movement ends the dance first.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Haptics.h"
#include "game/core/GameController.h"
#include "game/ui/SFXManager.h"

namespace game {

void PlayerController::Awake() {
    if (Instance) return;  // the first character is the player; later copies stay idle
    Instance = this;
    IPlayerController::Instance = this;
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (fxBagFull) fxBagFull->Stop();
}

void PlayerController::Start() {
    if (particle) particle->SetActive(false);
}

void PlayerController::OnDestroy() {
    // A later copy that never claimed the pointer must not clear it for the real player.
    if (Instance != this) return;
    Instance = nullptr;
    // Checked on its own, so that another object which has since taken the interface pointer keeps
    // it.
    if (IPlayerController::Instance == this) IPlayerController::Instance = nullptr;
}

// A full backpack while standing still goes to every hired worker that is free.
void PlayerController::Update() {
    if (Instance != this || isMoving || workers.empty()) return;
    GameController* gc = GameController::Instance;
    if (!gc || !gc->IsBagFull()) return;
    std::vector<engine::Ref<engine::Component>> list = workers;  // a worker may change the list
    for (auto& ref : list) {
        auto* worker = dynamic_cast<IHiredWorker*>(ref.Get());
        // The cast gives null for an empty reference as well as for a wrong type, so both are
        // skipped.
        if (worker && worker->IsAvailable()) worker->GiveBag();
    }
}

void PlayerController::AddWorker(engine::Component& worker) {
    if (!dynamic_cast<IHiredWorker*>(&worker)) {
        engine::Log::Warn(
            engine::Format("[Player] {0} is no hired worker and cannot take the bag", {worker.gameObject().name}));
        return;
    }
    // Entries whose worker is gone are cleared on each hire, which keeps the list from filling
    // with dead references.
    std::erase_if(workers, [](const engine::Ref<engine::Component>& r) { return !r.IsValid(); });
    for (auto& r : workers)
        if (r.Get() == &worker) return;
    workers.emplace_back(&worker);
}

// ---- animation ---------------------------------------------------------------

void PlayerController::SetBool(const std::string& name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void PlayerController::SetMovingCharacter(bool moving) {
    // Runs for a stop as well as a start, so either change ends the dance and its sound loop.
    StopDancing();
    GameController* gc = GameController::Instance;
    // On a vehicle its own parameter stays on and the walk is left alone.
    if (!gc || gc->playerVehicle == 0) SetBool("walk", moving);
}

void PlayerController::StopDancing() {
    if (SFXManager* sfx = SFXManager::Instance) sfx->StopDancingSoundLoop();
    SetBool("happyIdle", false);
    SetBool("garbageDispose", false);
    SetBool("danceRunningMan", false);
    isDancing = false;
}

void PlayerController::DisposalDancing() {
    // A second draw during a dance could switch the other dance flag on as well, so calls are
    // ignored until StopDancing clears isDancing.
    if (isDancing) return;
    if (SFXManager* sfx = SFXManager::Instance) sfx->PlayDescargar();
    // 1 of 3 draws is the happy idle; the running man comes twice as often.
    int dance = engine::Random::Range(0, 3);
    if (dance == 1)
        SetBool("happyIdle", true);
    else
        SetBool("danceRunningMan", true);
    isDancing = true;
}

void PlayerController::BagGetsFull() {
    engine::Haptics::Medium();
    if (fxBagFull) fxBagFull->Play();
}

void PlayerController::CharacterUpgrade() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("yeah");
    if (fxUpgraded) fxUpgraded->Play();
}

void PlayerController::ActivateParticles() {
    if (particle) particle->SetActive(true);
}

void PlayerController::DeactivateParticles() {
    if (particle) particle->SetActive(false);
}

void PlayerController::ResetAnimator() {
    // Entry 0 is "walk", so the walk flag goes off too, until the next SetMovingCharacter sets it
    // again.
    for (const std::string& p : listAnimatorParams) SetBool(p, false);
}

// ---- costume -------------------------------------------------------------------

void PlayerController::ChangeCostume() {
    ChangeHat();
    ChangeBag();
    ChangeGlass();
    ChangeCloth();
    ChangeVehicle();
    ChangeHead();
}

void PlayerController::ShowOnly(std::vector<engine::Ref<engine::GameObject>>& list, int index, const char* slot) {
    for (auto& entry : list)
        if (entry) entry->SetActive(false);
    // With four entries, 0 to 3 are accepted, while 4 or -1 goes on to the warning. An accepted
    // entry whose reference is empty leaves the slot bare without a log line.
    if (index >= 0 && index < static_cast<int>(list.size())) {
        if (list[static_cast<size_t>(index)]) list[static_cast<size_t>(index)]->SetActive(true);
        return;
    }
    if (list.empty() && index == 0) return;  // a slot this character does not dress
    engine::Log::Warn(engine::Format("[Player] no {0} number {1} among {2}; the slot stays empty",
                                     {slot, std::to_string(index), std::to_string(list.size())}));
}

void PlayerController::ChangeHat() {
    GameController* gc = GameController::Instance;
    // As in the other slots, entry 0 is used when there is no GameController.
    ShowOnly(hatList, gc ? gc->playerHat : 0, "hat");
}

void PlayerController::ChangeBag() {
    GameController* gc = GameController::Instance;
    ShowOnly(bagList, gc ? gc->playerBag : 0, "bag");
}

void PlayerController::ChangeGlass() {
    GameController* gc = GameController::Instance;
    ShowOnly(glassList, gc ? gc->playerGlass : 0, "glasses");
}

void PlayerController::ChangeCloth() {
    GameController* gc = GameController::Instance;
    ShowOnly(clothList, gc ? gc->playerCloth : 0, "cloth");
}

void PlayerController::ChangeHead() {
    GameController* gc = GameController::Instance;
    ShowOnly(headList, gc ? gc->playerHead : 0, "head");
}

void PlayerController::ChangeVehicle() {
    GameController* gc = GameController::Instance;
    int vehicle = gc ? gc->playerVehicle : 0;
    ShowOnly(vehiclesList, vehicle, "vehicle");
    // The old ride flag has to go before the new one is set, or two rides would be on at once.
    ResetAnimator();
    if (vehicle > 0) {
        extraSpeed = kVehicleExtraSpeed;
        // Vehicle 2 sets "monopatin". The array has five names, so an index of 5 or more keeps the
        // speed bonus but sets no ride flag.
        if (vehicle < static_cast<int>(listAnimatorParams.size()))
            SetBool(listAnimatorParams[static_cast<size_t>(vehicle)], true);
    } else {
        extraSpeed = 0.0f;
    }
}

// Falls back to the character's own transform, so the result is never null.
engine::Transform* PlayerController::dummyTop() {
    if (engine::GameObject* top = dummyTopObject.Get()) return &top->transform();
    return &transform();
}

}  // namespace game
