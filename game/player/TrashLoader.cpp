/*
 * Turns one sorted material into toys. While the character stands at the intake, StartLoading
 * ticks DisposalMethod, which moves items one by one from the game state into trashCount. Once
 * requiredTrash is reached the machine runs, and Update sends a bag for each item until trashCount
 * is back at zero. Every arrival raises trashLoaded in OnEndReached, and the one that completes
 * the load starts SpawnToy, which resets the machine and brings out the toy.
 */
#include "game/player/TrashLoader.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/path/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/economy/IDancingPlayer.h"
#include "game/events/EventsManager.h"
#include "game/progression/ToyCollectible.h"

namespace game {

namespace {

// The intake's door, open while loading and shut otherwise (local Euler degrees).
const glm::vec3 kIntakeOpen{-30.0f, 90.0f, -90.0f};
const glm::vec3 kIntakeShut{-90.0f, 90.0f, -90.0f};
// Conveyor door heights (local y) and their timings, per bag.
constexpr float kDoorUpOpen = 1.5f, kDoorUpRest = 1.3f;
constexpr float kDoorDownOpen = 0.3f, kDoorDownRest = 0.86f;
// A door is back at rest 0.4 + 0.5 + 0.3 = 1.2 seconds after its bag was sent.
constexpr float kDoorOpenSeconds = 0.4f, kDoorCloseSeconds = 0.3f, kDoorCloseDelay = 0.5f;
constexpr float kBagScaleMin = 0.8f, kBagScaleMax = 1.0f;

EventsManager* Hub() { return EventsManager::Instance; }

}  // namespace

// Awake makes sure the material is one of the four.
const Material& TrashLoader::Row() const { return *MaterialOf(garbageType); }

// ---- lifecycle -------------------------------------------------------------

void TrashLoader::Awake() {
    if (!MaterialOf(garbageType)) {
        engine::Log::Warn("[TrashLoader] " + gameObject().name + " set to take normal trash; it takes metal");
        garbageType = TrashType::Metal;
    }
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* ps = machineSmoke.Get()) ps->Stop();
    // Row dereferences the lookup unchecked, so it must follow the type check above. The minimum
    // of 1 keeps UpdateStatus from dividing by zero.
    requiredTrash = std::max(1, _gameData.*(Row().toyMachineRequired));
}

void TrashLoader::Start() {
    if (auto* hub = Hub()) hub->ActionToyIsTaken.Subscribe(this, &TrashLoader::OnToyIsTaken);
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* ps = machineSmoke.Get()) ps->Stop();
    GetCurrentGarbageCount();
    UpdateStatus();
}

void TrashLoader::OnDestroy() {
    // Without this the hub would keep a handler that points at a destroyed loader.
    if (auto* hub = Hub()) hub->ActionToyIsTaken.Unsubscribe(this, &TrashLoader::OnToyIsTaken);
}

void TrashLoader::Update() {
    if (!isMachineWorking) return;
    unloadDelay -= engine::Time::deltaTime;
    if (unloadDelay <= 0.0f) {
        unloadDelay = unloadDelayTime;
        // With 5 items loaded, five expiries of the delay send five bags, and the fifth switches
        // the machine off.
        --trashCount;
        SendBag();
        if (trashCount <= 0) {
            trashCount = 0;
            isMachineWorking = false;
        }
    } else if (trashCount <= 0) {
        isMachineWorking = false;
    }
}

void TrashLoader::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // The description shows even while the machine is busy or a toy is waiting; only the loading
    // is refused then.
    if (auto* hub = Hub()) hub->OnShowUI(Row().toyMachineDesc, 0);
    if (isMachineWorking || HasToyWaiting()) return;
    GetCurrentGarbageCount();
    // A part load is continued: with 3 of 5 inside, the next item becomes the fourth.
    if (currentGarbageCount > 0 && trashCount < requiredTrash) {
        // One copy only, even if the body enters twice without leaving.
        StopRoutine("StartLoading");
        // Started under a name so that OnTriggerExit and CloseIntake can stop it.
        StartRoutine("StartLoading", StartLoading());
    }
}

void TrashLoader::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* hub = Hub()) hub->OnHideUI(Row().toyMachineDesc, 0);
    // Loaded items stay inside: the player may come back with more.
    StopRoutine("StartLoading");
    if (auto* ps = trashParticle.Get()) ps->Stop();
}

// A toy still lying at its spot blocks new loading; a machine without a spot never counts as
// blocked.
bool TrashLoader::HasToyWaiting() const {
    const ToyCollectible* spot = toyCollectible.Get();
    return spot && spot->isCreated;
}

// ---- operations ------------------------------------------------------------

void TrashLoader::UpdateStatus(int) {
    if (auto* label = textCapacity.Get())
        label->SetText(std::to_string(trashCount) + "/" + std::to_string(requiredTrash));
    // The casts matter: 3 of 5 has to give 0.6, where integer division would give 0.
    if (auto* fill = percentImage.Get())
        fill->fillAmount = std::clamp(static_cast<float>(trashCount) / static_cast<float>(requiredTrash), 0.0f, 1.0f);
}

void TrashLoader::OnToyIsTaken(ToyType toyType, bool) {
    // Toys of other machines are ignored. For its own, the item count replaces the ready text that
    // SpawnToy left on the label.
    if (toyType == Row().toy) UpdateStatus();
}

void TrashLoader::GetCurrentGarbageCount() {
    const GameController* gc = GameController::Instance;
    // The row holds a pointer to a GameController member, so the same line reads the count of
    // whichever material is set.
    currentGarbageCount = gc ? gc->*(Row().count) : 0;
}

void TrashLoader::DisposalMethod() {
    // Read again on every tick, because the unloading below changes the count.
    GetCurrentGarbageCount();
    GameController* gc = GameController::Instance;
    if (!gc || currentGarbageCount <= 0) {
        // Out of the material: the intake shuts on the tick after the last item.
        CloseIntake();
        return;
    }
    if (trashCount >= requiredTrash) return;
    gc->UnloadTrash(garbageType, -1);
    ++trashCount;
    UpdateStatus();
    // Only the tick that fills the machine gets past this point.
    if (trashCount != requiredTrash) return;
    // Sent by the metal machine alone, and only while the tutorial status is 6.
    if (garbageType == TrashType::Metal && gc->tutorialStatus == 6)
        if (auto* hub = Hub()) hub->OnGameEvent(GameEvents::TutoToyMachineFilled);
    CloseIntake();
    // Comes after UpdateStatus, whose count it overwrites on the label.
    if (auto* label = textCapacity.Get()) label->SetText(workingText);
    isMachineWorking = true;
    if (auto* ps = machineSmoke.Get()) ps->Play();
}

void TrashLoader::CloseIntake() {
    if (auto* door = puertita.Get()) engine::Tween::LocalRotate(*door, kIntakeShut, kDoorTurnSeconds);
    if (auto* ps = trashParticle.Get()) ps->Stop();
    if (auto* dancer = IDancingPlayer::Get()) dancer->StopDancing();
    // DisposalMethod runs inside StartLoading, so this stops the very routine that is calling.
    // Without it the endless loop there would go on ticking.
    StopRoutine("StartLoading");
}

void TrashLoader::SendBag() {
    if (!trashTemplate) {
        engine::Log::Warn("[TrashLoader] no bag template; the item counts as arrived");
        // The arrival still has to be counted, or trashLoaded would never reach requiredTrash and
        // no toy would come.
        OnEndReached(1.0f);
        return;
    }
    engine::GameObject& bag = world().Instantiate(trashTemplate, kOutOfSight);
    // Hidden until the upper door has opened; with no such door it is shown further down at once.
    bag.SetActive(false);
    // A bag that cannot ride still counts, so the toy still comes.
    engine::SplineFollower* follower = LaunchBag(bag, "TrashLoader");
    if (!follower) return;
    follower->followMode = engine::SplineFollowMode::Speed;
    // followDuration serves as a speed here, not as a time.
    follower->speed = followDuration;
    // The tween callbacks run later, when the bag or a door may be gone, so they hold references
    // and test them instead of keeping raw pointers.
    engine::Ref<engine::GameObject> bagRef = &bag;
    if (auto* up = doorUp.Get()) {
        engine::Ref<engine::GameObject> upRef = up;
        engine::Tween::LocalMoveY(*up, kDoorUpOpen, kDoorOpenSeconds).OnComplete([bagRef, upRef] {
            if (auto* b = bagRef.Get()) {
                b->SetActive(true);
                b->transform().SetLocalScale(glm::vec3(engine::Random::Range(kBagScaleMin, kBagScaleMax)));
            }
            if (auto* u = upRef.Get())
                engine::Tween::LocalMoveY(*u, kDoorUpRest, kDoorCloseSeconds).SetDelay(kDoorCloseDelay);
        });
    } else {
        bag.SetActive(true);
    }
    // The lower door sinks to open while the upper one rises; both start together when the bag is
    // sent, not when it arrives.
    if (auto* down = doorDown.Get()) {
        engine::Ref<engine::GameObject> downRef = down;
        engine::Tween::LocalMoveY(*down, kDoorDownOpen, kDoorOpenSeconds).OnComplete([downRef] {
            if (auto* d = downRef.Get())
                engine::Tween::LocalMoveY(*d, kDoorDownRest, kDoorCloseSeconds).SetDelay(kDoorCloseDelay);
        });
    }
}

void TrashLoader::OnEndReached(float) {
    DropOldestBag();
    ++trashLoaded;
    // The exact match starts the toy once per load, and SpawnToy then sets the count back to zero.
    if (trashLoaded == requiredTrash) StartRoutine("SpawnToy", SpawnToy());
}

// ---- routines --------------------------------------------------------------

engine::Routine TrashLoader::StartLoading() {
    engine::Haptics::Medium();
    if (auto* door = puertita.Get()) engine::Tween::LocalRotate(*door, kIntakeOpen, kDoorTurnSeconds);
    co_await engine::WaitForSeconds(kLoadingStartDelay);
    if (auto* ps = trashParticle.Get()) ps->Play();
    if (auto* player = IPlayerController::Instance) player->DisposalDancing();
    // The first item goes in right after the start delay, and each later one after a further tick.
    DisposalMethod();
    // Has no exit of its own: CloseIntake or OnTriggerExit ends it by stopping the routine.
    for (;;) {
        co_await engine::WaitForSeconds(kLoadingTick);
        DisposalMethod();
    }
}

engine::Routine TrashLoader::SpawnToy() {
    co_await engine::WaitForSeconds(kSpawnToyDelay);
    const GameController* gc = GameController::Instance;
    if (garbageType == TrashType::Metal && gc && gc->tutorialStatus == 7)
        if (auto* hub = Hub()) hub->OnGameEvent(GameEvents::TutoToyMachineSpawned);
    // Needed for the fill bar; the label text it writes is replaced by readyText below.
    UpdateStatus();
    if (auto* ps = machineSmoke.Get()) ps->Stop();
    trashLoaded = 0;
    isMachineWorking = false;
    if (auto* label = textCapacity.Get()) label->SetText(readyText);
    if (ToyCollectible* spot = toyCollectible.Get()) {
        spot->gameObject().SetActive(true);
        spot->SpawnToy();
    } else {
        engine::Log::Warn("[TrashLoader] " + gameObject().name + " has no toy spot; the toy is lost");
    }
}

}  // namespace game
