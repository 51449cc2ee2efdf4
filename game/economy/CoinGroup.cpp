/*
 * Start frees the coins and plays the burst, then a routine plays the landing sound and destroys
 * the group, 1.5 seconds after the start in all.
 */
#include "game/economy/CoinGroup.h"

#include "engine/core/World.h"
#include "game/core/GameController.h"

namespace game {

namespace {

bool SoundOn() {
    auto* gc = GameController::Instance;
    return gc && gc->isSoundOn;
}

}  // namespace

void CoinGroup::Awake() { _audioSource = GetComponent<engine::AudioSource>(); }

void CoinGroup::Start() {
    // Done before the group's end is scheduled, so the coins no longer hang on it when it goes.
    for (auto& coin : coins)
        if (auto* c = coin.Get()) c->transform().SetParent(nullptr, true);
    if (SoundOn())
        if (auto* source = _audioSource.Get()) source->Play();
    StartRoutine("AutoDestroy", AutoDestroy());
}

engine::Routine CoinGroup::AutoDestroy() {
    co_await engine::WaitForSeconds(kLandDelay);
    // The setting is read again, so switching sound off after the burst silences the landing.
    if (SoundOn())
        if (auto* source = _audioSource.Get()) {
            source->clip = sfxCoinLand;
            source->Play();
        }
    co_await engine::WaitForSeconds(kEndDelay);
    world().Destroy(&gameObject());
}

}  // namespace game
