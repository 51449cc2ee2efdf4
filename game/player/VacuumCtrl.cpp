/*
 * Runs the vacuum's sounds and suction particles as a small state machine: Off, Starting, Running
 * and back to Off. ActivateVacuum leaves Off and refills a countdown, and Update does the other
 * changes and runs the countdown down.
 */
#include "game/player/VacuumCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

constexpr size_t kStart = 0, kRunning = 1, kStop = 2;

bool SoundOn() {
    GameController* gc = GameController::Instance;
    return gc && gc->isSoundOn;
}

}  // namespace

void VacuumCtrl::Awake() {
    Instance = this;
    for (engine::AudioSource* s : gameObject().GetComponents<engine::AudioSource>()) _audioSources.emplace_back(s);
    if (_audioSources.size() < 3)
        engine::Log::Warn(engine::Format("[Vacuum] {0} has {1} audio sources, 3 expected; the missing ones stay silent",
                                         {gameObject().name, std::to_string(_audioSources.size())}));
}

void VacuumCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::AudioSource* VacuumCtrl::Source(size_t index) const {
    return index < _audioSources.size() ? _audioSources[index].Get() : nullptr;
}

void VacuumCtrl::ActivateVacuum() {
    // Only the call that finds the motor off starts sound and particles; later ones just extend
    // the run.
    if (isActive == Off) {
        if (SoundOn())
            if (engine::AudioSource* s = Source(kStart)) s->Play();
        if (PlayerController* pc = PlayerController::Instance) pc->ActivateParticles();
        isActive = Starting;
    }
    // Set, not added to, so several pieces pulling in one frame still leave 0.5 seconds.
    delayOff = kOffDelay;
}

void VacuumCtrl::Update() {
    if (isActive == Starting) {
        engine::AudioSource* start = Source(kStart);
        // A missing or silent start source counts as finished, so the state still moves on with
        // sound off.
        if (!start || !start->isPlaying()) {
            isActive = Running;
            if (SoundOn())
                if (engine::AudioSource* s = Source(kRunning)) s->Play();
        }
    }
    delayOff -= engine::Time::deltaTime;
    // The state check makes the shutdown run once, though delayOff keeps falling below zero.
    if (delayOff <= 0.0f && isActive > Off) {
        // Stopped whatever the sound setting, so a loop begun earlier cannot outlive the motor.
        if (engine::AudioSource* s = Source(kStart)) s->Stop();
        if (engine::AudioSource* s = Source(kRunning)) s->Stop();
        if (SoundOn())
            if (engine::AudioSource* s = Source(kStop)) s->Play();
        if (PlayerController* pc = PlayerController::Instance) pc->DeactivateParticles();
        isActive = Off;
    }
}

}  // namespace game
