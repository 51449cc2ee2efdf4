/*
 * Start and OnTriggerEnter both check triggerType first, so a given setting leaves just one of
 * them able to raise the event; with no hub present the event is dropped, yet the object still
 * switches off and logs.
 */
#include "game/events/TriggerGameEvent.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {
void Raise(GameEvents gameEvent) {
    if (auto* hub = EventsManager::Instance) hub->OnGameEvent(gameEvent);
}
void LogFired(GameEvents gameEvent) {
    engine::Log::Info(engine::Format("[TriggerGameEvent] {0}", {ToString(gameEvent)}));
}
}  // namespace

void TriggerGameEvent::Start() {
    if (triggerType != TriggerType::OnStart) return;
    Raise(gameEvent);
    gameObject().SetActive(false);
    LogFired(gameEvent);
}

void TriggerGameEvent::OnTriggerEnter(engine::Collider& other) {
    // A collider without the Player tag leaves the trigger armed.
    if (triggerType != TriggerType::OnEnterVolume || !other.CompareTag("Player")) return;
    LogFired(gameEvent);
    Raise(gameEvent);
    gameObject().SetActive(false);
}

}  // namespace game
