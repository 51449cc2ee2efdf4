/*
 * Runs an accessory pick-up through touch, offer and removal or return. A touch by the player
 * switches the collider off, subscribes to the answer and then raises the offer with the model's
 * transform. The answer hides the model and either destroys the object or starts WaitForSpawn,
 * which restores position, collider and particles for the next touch.
 */
#include "game/progression/UnlockableAccesories.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/events/EventsManager.h"

namespace game {

void UnlockableAccesories::OnEnable() {
    // The rest position is taken on the first enable alone; a later one could catch the model
    // raised and make that its resting place.
    if (_posTaken) return;
    _posTaken = true;
    if (auto* item = itemToPick.Get()) iniPos = item->transform().localPosition();
}

void UnlockableAccesories::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance)
        hub->ActionAccesoryIsTaken.Unsubscribe(this, &UnlockableAccesories::OnAccesoryIsTaken);
}

void UnlockableAccesories::Update() {
    // Scaled by frame time: a 0.02 s frame turns it 5 degrees, a full turn taking 1.44 s.
    if (auto* item = itemToPick.Get())
        item->transform().Rotate({0.0f, kSpinDegreesPerSecond * engine::Time::deltaTime, 0.0f});
}

void UnlockableAccesories::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnabled) return;
    if (auto* box = collider.Get()) box->SetEnabled(false);
    if (auto* ps = particleSystem.Get()) ps->Stop();
    EventsManager* hub = EventsManager::Instance;
    // Subscribed before the offer is raised, so an answer given during that call is still heard.
    if (hub && !_subscribed) {
        hub->ActionAccesoryIsTaken.Subscribe(this, &UnlockableAccesories::OnAccesoryIsTaken);
        _subscribed = true;
    }
    engine::GameObject* item = itemToPick.Get();
    if (hub) hub->OnAccesoryOffered(accesoryType, item ? &item->transform() : &transform());
    if (item)
        engine::Tween::LocalMoveY(*item, kRiseTo, kRiseSeconds).SetDelay(kRiseDelay).SetEase(engine::Ease::OutBack);
}

// The first answer after the touch, whichever accessory it names.
void UnlockableAccesories::OnAccesoryIsTaken(Accesories, bool) {
    if (auto* hub = EventsManager::Instance)
        hub->ActionAccesoryIsTaken.Unsubscribe(this, &UnlockableAccesories::OnAccesoryIsTaken);
    _subscribed = false;
    if (auto* item = itemToPick.Get()) item->SetActive(false);
    isEnabled = false;
    if (isSpawnable)
        StartRoutine("WaitForSpawn", WaitForSpawn());
    else
        world().Destroy(&gameObject());
}

engine::Routine UnlockableAccesories::WaitForSpawn() {
    co_await engine::WaitForSeconds(kRespawnSeconds);
    if (auto* item = itemToPick.Get()) {
        // Kill comes first, since a rise still running would move the model away from the restored
        // position.
        engine::Tween::Kill(item->transform());
        item->transform().SetLocalPosition(iniPos);
        item->SetActive(true);
    }
    isEnabled = true;
    if (auto* box = collider.Get()) box->SetEnabled(true);
    if (auto* ps = particleSystem.Get()) ps->Play();
}

}  // namespace game
