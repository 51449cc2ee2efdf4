/*
 * Runs the supply round as a chain of coroutines, each starting the next and then ending:
 * CheckForEmptyTrash picks a spot, StartWaving greets, GoToSpawnZone walks out and fills it,
 * GoToZonePosition walks back. The last one has no end of its own; OnTriggerEnter stops it at the
 * load zone and starts the round again. The choice travels between them in destination,
 * currentGarbageParent and hasDestination, so these must be set before StartWaving begins.
 */
#include "game/progression/Workman.h"

#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "game/player/GarbageParent.h"

namespace game {

void Workman::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!agent) agent = GetComponent<engine::NavAgent>();
    listGarbageParents.clear();
    if (auto* spots = spawnGarbageContainer.Get())
        for (int i = 0; i < spots->transform().childCount(); ++i)
            if (auto* gp = spots->transform().GetChild(i)->gameObject().GetComponent<GarbageParent>())
                listGarbageParents.emplace_back(gp);
    // Runs parallel to listGarbageParents, index for index, so it has to be sized after the list
    // is filled.
    _toldUnreachable.assign(listGarbageParents.size(), false);
    if (auto* hands = garbageHands.Get()) hands->SetActive(false);
}

void Workman::OnEnable() {
    // A later enabling leaves the round as it stands; starting the search again would cut across a
    // walk already under way.
    if (_enabledOnce) return;
    _enabledOnce = true;
    StartRoutine("CheckForEmptyTrash", CheckForEmptyTrash());
    if (auto* a = agent.Get()) a->speed = _gameData.GetWorkersSpeed();
    SetState(0);
}

void Workman::SetState(int value) {
    state = value;
    if (auto* a = animator.Get()) a->SetInteger("state", value);
}

// Measures from the load zone, where a round starts, and from his own place only if no zone is
// set. Only x and z are compared, so height plays no part.
bool Workman::CanReach(const GarbageParent& spot) {
    const glm::vec3 from = loadZonePosition ? loadZonePosition->transform().position() : transform().position();
    const glm::vec3 to = spot.transform().position();
    return engine::NavSystem::Of(world()).Current().Reachable({from.x, from.z}, {to.x, to.z});
}

// Arriving back at the load zone ends the walk back; passing through it on
// the way out (or standing in it at the start) changes nothing.
void Workman::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("LoadZoneWorker") || !IsRoutineRunning("GoToZonePosition")) return;
    StopRoutine("GoToZonePosition");
    SetState(0);
    if (hasDestination)
        StartRoutine("StartWaving", StartWaving());
    else
        StartRoutine("CheckForEmptyTrash", CheckForEmptyTrash());
}

// Looks a second after it starts, and every second after: the spots fill
// themselves when the scene starts, after he does.
engine::Routine Workman::CheckForEmptyTrash() {
    for (;;) {
        co_await engine::WaitForSeconds(kLookEvery);
        // The first match in list order wins, not the nearest. With spot 0 filled, spot 1 empty
        // but cut off and spot 2 empty and reachable, he goes to spot 2.
        for (size_t i = 0; i < listGarbageParents.size(); ++i) {
            GarbageParent* gp = listGarbageParents[i].Get();
            if (!gp || gp->isFilled) continue;
            if (!CanReach(*gp)) {
                if (!_toldUnreachable[i])
                    engine::Log::Info("[Workman] " + gameObject().name + ": " + gp->gameObject().name +
                                      " cannot be reached yet; it waits for a bridge");
                _toldUnreachable[i] = true;
                continue;
            }
            // Clears the mark so that a spot which is cut off again later gets a new log line.
            _toldUnreachable[i] = false;
            destination = gp->transform().position();
            currentGarbageParent = gp;
            hasDestination = true;
            StartRoutine("StartWaving", StartWaving());
            co_return;
        }
    }
}

engine::Routine Workman::StartWaving() {
    SetState(3);
    co_await engine::WaitForSeconds(kWaveSeconds);
    SetState(2);
    if (auto* hands = garbageHands.Get()) hands->SetActive(true);
    StartRoutine("GoToSpawnZone", GoToSpawnZone());
}

engine::Routine Workman::GoToSpawnZone() {
    engine::NavAgent* a = agent.Get();
    if (!a) co_return;
    a->SetDestination(destination);
    // He is still standing when the destination is set, and zero velocity is half of the arrival
    // test below; the pause gives him time to get moving first.
    co_await engine::WaitForSeconds(kSetOffSeconds);
    for (;;) {
        a = agent.Get();
        if (!a) co_return;
        a->SetDestination(destination);
        // Only once he has come fully to rest: a workman still sliding waits.
        if (a->remainingDistance() <= a->stoppingDistance && a->velocity() == glm::vec3(0.0f) && hasDestination) {
            if (auto* hands = garbageHands.Get()) hands->SetActive(false);
            // Cleared before the walk back, because OnTriggerEnter reads it on arrival: left true,
            // it would send him waving and off to the same spot again instead of searching.
            hasDestination = false;
            SetState(1);
            // The spot may have gone while he walked; then nothing is dumped and he simply
            // returns.
            if (auto* gp = currentGarbageParent.Get()) gp->SpawnGarbage();
            StartRoutine("GoToZonePosition", GoToZonePosition());
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Renews the target every frame until stopped from outside, so a load zone that moves is followed.
// Its running state also tells OnTriggerEnter that he is on his way back.
engine::Routine Workman::GoToZonePosition() {
    for (;;) {
        if (auto* a = agent.Get(); a && loadZonePosition) a->SetDestination(loadZonePosition->transform().position());
        co_await engine::NextFrame();
    }
}

}  // namespace game
