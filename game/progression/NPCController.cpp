/*
 * Drives the shared chat cycle from trigger events: the player entering opens a line and leaving
 * closes it, with Update counting the rest between.
 */
#include "game/progression/NPCController.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void NPCController::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
    SetMark(1.0f);
    canSpeak = true;
    isActive = true;
}

void NPCController::Update() { RestTick(engine::Time::deltaTime); }

void NPCController::OnTriggerEnter(engine::Collider& other) {
    // Entering during the rest opens nothing; the player must enter again once the mark is back.
    if (!other.CompareTag("Player") || isShowingChat || !canSpeak) return;
    engine::Haptics::Light();
    if (auto* hub = EventsManager::Instance) hub->OnShowUI(GameUI::NPCMessage, 0);
    engine::Template popup = GameController::Instance ? GameController::Instance->GetUIMessage() : engine::Template{};
    OpenChat(popup, kBackground, nullptr, other.transform());
}

void NPCController::OnTriggerExit(engine::Collider& other) {
    // Leaving counts only if a chat was opened, so no line is skipped.
    if (!other.CompareTag("Player") || !isShowingChat) return;
    CloseChat();
    if (auto* hub = EventsManager::Instance) {
        hub->OnHideUI(GameUI::NPCMessage, 0);
        // The same event was given to the popup in OpenChat.
        hub->OnGameEvent(GameEvents::ChatZoneLeaved);
    }
}

}  // namespace game
