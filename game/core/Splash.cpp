/*
 * Races the hub's ready signal against a real-time timeout: whichever comes first sets
 * `_launching` and starts StartGame, which loads the play scene after a short delay. Start
 * subscribes before it initializes analytics and starts the timeout routine, so a signal raised
 * during those calls already has a listener. OnDestroy takes the subscription back, so the hub
 * keeps no callback into a destroyed component.
 */
#include "game/core/Splash.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/FileManager.h"
#include "game/core/SaveData.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"

namespace game {

void Splash::Start() {
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = kTargetFrameRate;

    if (clearData) {
        engine::SettingsStore::DeleteAll();
        engine::SettingsStore::Save();
        FileManager::DeleteFile(SaveData::kSaveFileName);
    }

    if (EventsManager* hub = EventsManager::Instance) {
        hub->ActionMaxSdkReady.Subscribe(this, &Splash::OnMaxSdkReady);
        _subscribed = true;
    }

    engine::Analytics::Initialize();
    StartRoutine("WaitForSdkReady", WaitForSdkReady());
}

void Splash::OnDestroy() {
    // The hub can be absent at either end: `_subscribed` stays false if Start found none, and
    // Instance is tested again before it is used here.
    if (_subscribed && EventsManager::Instance)
        EventsManager::Instance->ActionMaxSdkReady.Unsubscribe(this, &Splash::OnMaxSdkReady);
    _subscribed = false;
}

void Splash::OnMaxSdkReady() {
    // A repeated signal, or one at 6 s after the 5 s timeout has launched, stops here, so the
    // scene is not loaded twice.
    if (_launching) return;
    _launching = true;
    StopRoutine("WaitForSdkReady");
    StartRoutine("StartGame", StartGame());
}

engine::Routine Splash::StartGame() {
    engine::Analytics::DesignEvent(AnalyticsEvents::GameLaunched());
    co_await engine::WaitForSeconds(kLaunchDelay);
    world().LoadScene(kPlaySceneIndex);
}

engine::Routine Splash::WaitForSdkReady() {
    // Real time: the network's start does not wait for the game's clock.
    co_await engine::WaitForSecondsRealtime(kSdkReadyTimeout);
    if (_launching) co_return;
    engine::Log::Warn(engine::Format("Ad network not ready after {0} s, starting without it",
                                     {std::to_string(static_cast<int>(kSdkReadyTimeout))}));
    _launching = true;
    StartRoutine("StartGame", StartGame());
}

}  // namespace game
