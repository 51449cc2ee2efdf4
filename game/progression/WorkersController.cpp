/*
 * Drives a worker who rests, is hired to follow the player, and then carries one bag of trash to a
 * coin machine. workingStatus holds the stage: 0 resting, 1 following, 2 carrying. HireWorker
 * moves it from 0 to 1 and GiveBag from 1 to 2, while Update steers the agent for the current
 * stage and calls Deliver on arrival. The trigger methods open and close his chat while he is
 * unhired, and canSpeak keeps him silent until the tutorial is over.
 */
#include "game/progression/WorkersController.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/core/GameController.h"
#include "game/economy/MachineA.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {
constexpr float kArrived = 0.05f;  // metres past the stopping distance that still count as there
}

void WorkersController::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
    if (!agent) agent = GetComponent<engine::NavAgent>();
    if (auto* bag = bagObject.Get()) bag->SetActive(false);
    auto* gc = GameController::Instance;
    // A tutorialStatus of -1 means no tutorial is running. With no controller at all he also
    // starts active and ready to talk.
    if (gc && gc->tutorialStatus != -1) {
        SetMark(0.0f);
        canSpeak = false;
        isActive = false;
        if (auto* hub = EventsManager::Instance) {
            hub->ActionGameEvent.Subscribe(this, &WorkersController::OnGameEvent);
            _subscribed = true;
        }
    } else {
        SetMark(1.0f);
        canSpeak = true;
        isActive = true;
    }
}

void WorkersController::OnDestroy() {
    if (_subscribed)
        if (auto* hub = EventsManager::Instance)
            hub->ActionGameEvent.Unsubscribe(this, &WorkersController::OnGameEvent);
}

void WorkersController::OnGameEvent(GameEvents gameEvents) {
    if (gameEvents != GameEvents::TutorialCompleted) return;
    if (auto* hub = EventsManager::Instance) hub->ActionGameEvent.Unsubscribe(this, &WorkersController::OnGameEvent);
    // Cleared so that OnDestroy does not unsubscribe a second time.
    _subscribed = false;
    isActive = true;
    canSpeak = true;
    SetMark(1.0f);
}

void WorkersController::SetState(int state) {
    if (auto* a = animator.Get()) a->SetInteger("state", state);
}

void WorkersController::Update() {
    engine::NavAgent* a = agent.Get();
    switch (workingStatus) {
        case 0: RestTick(engine::Time::deltaTime); break;
        case 1: {
            auto* player = IPlayerController::Instance ? IPlayerController::Instance->PlayerTransform() : nullptr;
            if (!a || !player) break;
            // Set again on each update because the player keeps moving.
            a->SetDestination(player->position());
            if (a->remainingDistance() <= a->stoppingDistance) {
                // Being near is not enough: while he is still slowing down, the previous animation
                // and isMoving stay as they are. GiveBag reads isMoving and refuses the bag until
                // he has stopped.
                if (a->velocity() == glm::vec3(0.0f)) {
                    SetState(0);
                    isMoving = false;
                }
            } else {
                SetState(5);
                isMoving = true;
            }
            break;
        }
        case 2: {
            MachineA* machine = coinMachines.empty() ? nullptr : coinMachines.front().Get();
            if (!a || !machine) break;
            const engine::Transform& m = machine->transform();
            // The offset is turned by the machine's rotation, so the drop point stays on the same
            // side of it. With the machine turned 90 degrees about y, an offset of (0, 0, 2)
            // becomes (2, 0, 0).
            a->SetDestination(m.position() + m.rotation() * machineDropOffset);
            // Stays true on later updates while part of the load is left, so Deliver runs again
            // until the bag is empty.
            if (!_delivered && a->remainingDistance() <= a->stoppingDistance + kArrived &&
                a->velocity() == glm::vec3(0.0f))
                Deliver();
            break;
        }
        default: break;
    }
}

void WorkersController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || workingStatus != 0 || isShowingChat || !canSpeak) return;
    engine::Haptics::Medium();
    engine::Template popup =
        GameController::Instance ? GameController::Instance->GetUIMessageWorker() : engine::Template{};
    OpenChat(popup, kBackground, this, other.transform());
}

void WorkersController::OnTriggerExit(engine::Collider& other) {
    // Once he is hired, leaving the zone neither closes the chat here nor sends ChatZoneLeaved.
    if (!other.CompareTag("Player") || workingStatus != 0 || !isShowingChat) return;
    CloseChat();
    if (auto* hub = EventsManager::Instance) hub->OnGameEvent(GameEvents::ChatZoneLeaved);
}

void WorkersController::HireWorker() {
    // A second hire does nothing, so he is added to the player's workers once.
    if (workingStatus != 0) return;
    if (auto* a = animator.Get()) a->SetTrigger(engine::Random::Range(0, 2) == 0 ? "yayA" : "yayB");
    workingStatus = 1;
    if (auto* player = PlayerController::Instance) player->AddWorker(*this);
    engine::Log::Info("[Worker] " + gameObject().name + " hired: he follows the player");
}

void WorkersController::GiveBag() {
    // Still walking: the bag stays with the player, who offers it again on
    // the next still frame.
    if (isMoving || workingStatus != 1) return;
    auto* gc = GameController::Instance;
    // With no trash to hand over he keeps following, and his speed and status are unchanged.
    if (!gc || gc->trash <= 0) return;
    if (auto* a = agent.Get()) {
        a->speed = kCarrySpeed;
        a->stoppingDistance = kCarryStoppingDistance;
    }
    // The amount is noted before the unload call, which is passed the same figure as a negative:
    // with 40 trash he carries 40 and the call gets -40.
    trashQuantity = gc->trash;
    SetState(2);
    gc->UnloadTrash(TrashType::Normal, -gc->trash);
    if (auto* bag = bagObject.Get()) bag->SetActive(true);
    workingStatus = 2;
    engine::Log::Info("[Worker] " + gameObject().name + " took a bag of " + std::to_string(trashQuantity) +
                      " to the coin machine");
}

// At the machine: the load goes into the hopper as far as there is room; what
// does not fit stays in his bag and goes in as the machine makes room.
void WorkersController::Deliver() {
    MachineA* machine = coinMachines.empty() ? nullptr : coinMachines.front().Get();
    if (!machine) return;
    // LoadFromWorker returns what the machine accepted. From a load of 40 with 25 accepted, 15
    // stay in the bag for the next call.
    trashQuantity -= machine->LoadFromWorker(trashQuantity);
    if (trashQuantity > 0) return;
    // Ends the calls from Update. workingStatus stays 2, so GiveBag turns down another bag.
    _delivered = true;
    SetState(0);
    if (auto* bag = bagObject.Get()) bag->SetActive(false);
}

}  // namespace game
