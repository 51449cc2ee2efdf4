#include "game/events/AreaAnalytics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/Analytics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Counters.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"

namespace game {

void AreaAnalytics::Awake() {
    // The store may hold anything: seconds below zero are none, and any
    // found value but 0 means found.
    _areaCounter = std::max(engine::SettingsStore::GetInt(areaName, 0), 0);
    _areaFound = engine::SettingsStore::GetInt(areaName + "Found", 0) != 0 ? 1 : 0;
}

void AreaAnalytics::Update() {
    if (!_isPlayerHere) return;
    _timer += engine::Time::deltaTime;
    if (_timer >= 1.0f) {
        _areaCounter = SaturatingIncrement(_areaCounter);
        _timer = 0.0f;
    }
}

void AreaAnalytics::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    _isPlayerHere = true;
    if (_areaFound != 0) return;
    _areaFound = 1;
    engine::SettingsStore::SetInt(areaName + "Found", 1);
    // The starting island is found by simply starting; it is not a discovery.
    if (areaName != "ZoneA")
        if (auto* hub = EventsManager::Instance) hub->OnAreaFound();
}

void AreaAnalytics::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    _isPlayerHere = false;
    engine::SettingsStore::SetInt(areaName, _areaCounter);
    engine::Analytics::DesignEvent(AnalyticsEvents::PlatformTime(areaName, _areaCounter));
}

}  // namespace game
