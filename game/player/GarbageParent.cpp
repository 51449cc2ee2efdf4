/*
 * Draws a random trash kind, places a copy of its template at the point and keeps isFilled as the
 * record of whether the spot is taken. SpawnGarbage sets that flag, the player's entry clears it,
 * and the ad-break handler counts only while it is clear.
 */
#include "game/player/GarbageParent.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"
#include "game/player/TrashController.h"

namespace game {

void GarbageParent::Start() {
    if (EventsManager* hub = EventsManager::Instance) {
        hub->ActionRVTimerPopupCompleted.Subscribe(this, &GarbageParent::OnRVTimerPopupCompleted);
        // Lets OnDestroy skip the hub when Start never subscribed.
        _subscribed = true;
    }
    if (initWithGarbage) SpawnGarbage();
}

void GarbageParent::OnDestroy() {
    if (_subscribed && EventsManager::Instance)
        EventsManager::Instance->ActionRVTimerPopupCompleted.Unsubscribe(this, &GarbageParent::OnRVTimerPopupCompleted);
}

engine::GameObject* GarbageParent::SpawnGarbage() {
    GameController* gc = GameController::Instance;
    if (typeOfGarbage.empty() || !gc) {
        engine::Log::Warn(engine::Format("[GarbageParent] {0} has nothing to spawn", {gameObject().name}));
        return nullptr;
    }
    // A kind listed twice in typeOfGarbage takes two slots in the draw.
    GarbageType kind =
        typeOfGarbage[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(typeOfGarbage.size())))];
    engine::Template pile = gc->GetGarbageTemplate(kind);
    if (!pile) {
        engine::Log::Warn(
            engine::Format("[GarbageParent] no {0} trash template for {1}", {ToString(kind), gameObject().name}));
        return nullptr;
    }
    engine::GameObject& spawned = world().Instantiate(pile, transform().position());
    // Trims the new copy, not the template, so other spawn points still get the full metal pile.
    if (kind == GarbageType::Metal && !spawnSpecial) {
        for (TrashController* piece : spawned.GetComponentsInChildren<TrashController>(true))
            if (piece->trashType != TrashType::Normal) world().Destroy(&piece->gameObject());
    }
    isFilled = true;
    return &spawned;
}

void GarbageParent::OnTriggerEnter(engine::Collider& other) {
    GameController* gc = GameController::Instance;
    // With a full bag the pile still counts as present, so ad breaks do not stack another on it.
    if (gc && gc->IsBagFull()) return;
    if (isFilled && other.CompareTag("Player")) isFilled = false;
}

void GarbageParent::OnRVTimerPopupCompleted() {
    if (isFilled) return;
    ++contToSpawn;
    // With the limit at 3, the first two breaks only bring the counter to 1 and 2; the third
    // spawns and starts it again from 0, even if SpawnGarbage returned null.
    if (contToSpawn >= kAdBreaksToRefill || spawnTuto) {
        SpawnGarbage();
        contToSpawn = 0;
    }
}

}  // namespace game
