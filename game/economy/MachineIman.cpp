/*
 * Runs the crane as a ring of three routines, each starting the next as its last act: the watch
 * finds every point empty, the loading routine serves one point per run and restarts itself, and
 * the restock brings the heap back. They share currentSpawner, which the watch resets to 0 and
 * only the loading routine advances.
 */
#include "game/economy/MachineIman.h"

#include "engine/core/Log.h"
#include "game/player/GarbageParent.h"

namespace game {

void MachineIman::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    listGarbageParents.clear();
    listGarbage.clear();
    if (auto* points = spawnGarbageContainer.Get())
        for (int i = 0; i < points->transform().childCount(); ++i)
            if (auto* gp = points->transform().GetChild(i)->gameObject().GetComponent<GarbageParent>())
                listGarbageParents.emplace_back(gp);
    if (auto* heap = containerGarbage.Get())
        for (int i = 0; i < heap->transform().childCount(); ++i)
            listGarbage.emplace_back(&heap->transform().GetChild(i)->gameObject());
    // Only a warning: points beyond the last pile are still filled, with no pile to hide.
    if (listGarbage.size() < listGarbageParents.size())
        engine::Log::Warn("[MachineIman] " + gameObject().name + ": fewer heap piles than spawn points");
}

void MachineIman::Start() {
    SetState(0);
    StartRoutine("CheckForEmptyTrash", CheckForEmptyTrash());
}

void MachineIman::SetState(int state) {
    if (auto* a = animator.Get()) a->SetInteger("state", state);
}

engine::Routine MachineIman::CheckForEmptyTrash() {
    for (;;) {
        co_await engine::WaitForSeconds(kCheckEvery);
        if (listGarbageParents.empty()) continue;  // a crane with no points never starts
        size_t empty = 0;
        for (auto& ref : listGarbageParents)
            if (auto* gp = ref.Get(); gp && !gp->isFilled) ++empty;
        if (empty == listGarbageParents.size()) {
            currentSpawner = 0;
            StartRoutine("StartLoading", StartLoading());
            co_return;  // the watch ends here; ReloadGarbage starts a new one
        }
    }
}

// Pile i and point i belong together by child order. One run takes about 1.5 + 1.8 + 0.5 = 3.8 s,
// so three points take about 11.4 s.
engine::Routine MachineIman::StartLoading() {
    SetState(1);
    co_await engine::WaitForSeconds(kLiftSeconds);
    const size_t i = static_cast<size_t>(currentSpawner);
    if (i < listGarbage.size())
        if (auto* pile = listGarbage[i].Get()) pile->SetActive(false);
    co_await engine::WaitForSeconds(kSwingSeconds);
    if (i < listGarbageParents.size())
        if (auto* gp = listGarbageParents[i].Get()) gp->SpawnGarbage();
    ++currentSpawner;
    SetState(0);
    co_await engine::WaitForSeconds(kSettleSeconds);
    if (currentSpawner < static_cast<int>(listGarbageParents.size()))
        StartRoutine("StartLoading", StartLoading());
    else
        StartRoutine("ReloadGarbage", ReloadGarbage());
}

engine::Routine MachineIman::ReloadGarbage() {
    // The test comes before the decrement, so three piles return as 2, 1, 0 and an empty heap
    // skips the loop despite the unsigned index.
    for (size_t k = listGarbage.size(); k-- > 0;) {
        if (auto* pile = listGarbage[k].Get()) pile->SetActive(true);
        co_await engine::WaitForSeconds(kRestockEvery);
    }
    StartRoutine("CheckForEmptyTrash", CheckForEmptyTrash());
}

}  // namespace game
