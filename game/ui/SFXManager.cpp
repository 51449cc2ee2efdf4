/*
 * Sends each named sound through one of three paths: guarded one-shot, unguarded one-shot or loop.
 * The guarded ones share a single countdown, _delay, which Update runs down and PlayGuarded both
 * tests and sets. The sound switch is read at the moment of each start, so turning it off blocks
 * new sounds here but does not stop a loop already running.
 */
#include "game/ui/SFXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"

namespace game {

namespace {

constexpr float kCoinGuard = 0.05f;
constexpr float kTrashGuard = 0.1f;
// Any negative value would do: PlayGuarded then leaves the countdown alone.
constexpr float kKeepGuard = -1.0f;

bool SoundOn() {
    GameController* gc = GameController::Instance;
    return gc && gc->isSoundOn;
}

}  // namespace

void SFXManager::Awake() {
    if (Instance) return;  // the first manager is the one the game uses
    Instance = this;
    // The order of the components on the object decides their roles, so reordering them swaps
    // one-shots and loops.
    for (engine::AudioSource* s : gameObject().GetComponents<engine::AudioSource>()) _audioSource.emplace_back(s);
    if (_audioSource.size() < 3)
        engine::Log::Warn(engine::Format("[SFX] {0} has {1} audio sources, 3 expected; the missing ones stay silent",
                                         {gameObject().name, std::to_string(_audioSource.size())}));
}

// After a coin sets 0.05, frames of 0.02 s bring it to 0.03, 0.01 and -0.01, so the guard is free
// after the third.
void SFXManager::Update() { _delay -= engine::Time::deltaTime; }

void SFXManager::OnDestroy() {
    // A surplus manager being destroyed must not clear the pointer to the one in use.
    if (Instance == this) Instance = nullptr;
}

bool SFXManager::CanPlay() const { return SoundOn() && _delay <= 0.0f; }

// An index past the end gives null, which callers treat as silence.
engine::AudioSource* SFXManager::Source(size_t index) const {
    return index < _audioSource.size() ? _audioSource[index].Get() : nullptr;
}

void SFXManager::PlayGuarded(const engine::AudioClipPtr& clip, float guardSeconds) {
    if (!CanPlay()) return;
    // Set only after CanPlay has passed, so blocked requests do not prolong the guard. A burst of
    // coins therefore still sounds at intervals instead of being muted until it ends.
    if (guardSeconds >= 0.0f) _delay = guardSeconds;
    if (auto* s = Source(kOneShots)) s->PlayOneShot(clip);
}

void SFXManager::PlayUnguarded(const engine::AudioClipPtr& clip) {
    if (!SoundOn()) return;
    if (auto* s = Source(kOneShots)) s->PlayOneShot(clip);
}

void SFXManager::PlayLoop(size_t index, const engine::AudioClipPtr& clip) {
    if (!SoundOn()) return;
    auto* s = Source(index);
    if (!s) return;
    s->loop = true;
    s->clip = clip;
    s->Play();
}

// Does not look at the sound switch, so a loop started before sound went off can still be stopped.
void SFXManager::StopLoop(size_t index) {
    if (auto* s = Source(index)) s->Stop();
}

void SFXManager::PlayCoin() { PlayGuarded(SFXMonedasRecolectar, kCoinGuard); }
// Sets no guard itself but still obeys one: a button pressed within 0.05 s of a coin makes no
// click.
void SFXManager::PlayButton() { PlayGuarded(SFXButton, kKeepGuard); }
void SFXManager::PlayBuyUpgrade() { PlayGuarded(SFXUpgrade, kKeepGuard); }
void SFXManager::PlayClose() { PlayGuarded(SFXClose, kKeepGuard); }
void SFXManager::PlayPopup() { PlayGuarded(SFXPopup, kKeepGuard); }
void SFXManager::PlaySpecial() { PlayGuarded(SFXSpecial, kKeepGuard); }
void SFXManager::PlayItemsSpecial() { PlayGuarded(SFXItemsSpecial, kKeepGuard); }
void SFXManager::PlaySpecialGarbage() { PlayGuarded(SFXSpecialGarbage, kTrashGuard); }
void SFXManager::PlayGarbageDestroyed() { PlayGuarded(SFXGarbage, kTrashGuard); }

void SFXManager::PlayAreaFound() { PlayUnguarded(SFXAreaFound); }
void SFXManager::PlayDesbloqueado() { PlayUnguarded(SFXDesbloquear); }

void SFXManager::PlayContadorDesbloquear() {
    engine::Log::Info("[PLAY LOOP]");
    PlayLoop(kCounterLoop, SFXContadorDesbloquear);
}
void SFXManager::StopSoundLoop() { StopLoop(kCounterLoop); }
void SFXManager::PlayDescargar() { PlayLoop(kUnloadingLoop, SFXDescargarBasura); }
void SFXManager::StopDancingSoundLoop() { StopLoop(kUnloadingLoop); }

}  // namespace game
