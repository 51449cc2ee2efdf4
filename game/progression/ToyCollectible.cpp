/*
 * Moves a finished toy through its cycle: hidden, waiting, offered, hidden again. The first enable
 * subscribes and switches the object off; later the machine activates it and calls SpawnToy, a
 * touch raises the offer, and the toy-taken event resets it. The subscription lasts until
 * destruction.
 */
#include "game/progression/ToyCollectible.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void ToyCollectible::Awake() {
    if (auto* item = itemToPick.Get()) defaultPos = item->transform().localPosition();
}

void ToyCollectible::OnEnable() {
    if (_subscribed) return;
    // On later enables the early return also skips ResetSpot, which would otherwise hide the spot
    // just as the machine switches it on.
    _subscribed = true;
    if (auto* hub = EventsManager::Instance) hub->ActionToyIsTaken.Subscribe(this, &ToyCollectible::OnToyIsTaken);
    ResetSpot();
}

void ToyCollectible::OnDestroy() {
    if (auto* hub = EventsManager::Instance) hub->ActionToyIsTaken.Unsubscribe(this, &ToyCollectible::OnToyIsTaken);
}

void ToyCollectible::ResetSpot() {
    if (auto* item = itemToPick.Get()) {
        // The rise may still be waiting or under way, and would lift the toy away from defaultPos
        // after the reset.
        engine::Tween::Kill(item->transform());
        item->transform().SetLocalPosition(defaultPos);
    }
    isCreated = false;
    gameObject().SetActive(false);
}

void ToyCollectible::Update() {
    if (auto* item = itemToPick.Get())
        item->transform().Rotate({0.0f, kSpinDegreesPerSecond * engine::Time::deltaTime, 0.0f});
}

void ToyCollectible::SpawnToy() {
    if (auto* ps = particleSystem.Get()) ps->Play();
    if (auto* box = collider.Get()) box->SetEnabled(true);
    isCreated = true;
}

void ToyCollectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // One touch makes one offer: the collider stays off until SpawnToy enables it again.
    if (auto* box = collider.Get()) box->SetEnabled(false);
    const GameController* gc = GameController::Instance;
    EventsManager* hub = EventsManager::Instance;
    if (gc && gc->tutorialStatus == 7 && hub) hub->OnGameEvent(GameEvents::TutoToyMachineTouched);
    if (auto* ps = particleSystem.Get()) ps->Stop();
    engine::GameObject* item = itemToPick.Get();
    if (hub) hub->OnToyOffered(toyType, item ? &item->transform() : &transform());
    if (item)
        engine::Tween::LocalMoveY(*item, kRiseTo, kRiseSeconds).SetDelay(kRiseDelay).SetEase(engine::Ease::OutBack);
}

void ToyCollectible::OnToyIsTaken(ToyType toy, bool) {
    if (toy == toyType) ResetSpot();
}

}  // namespace game
