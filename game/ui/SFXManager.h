// The game's sound effects: one operation per sound, each playing a fixed clip
// on the manager's own sources, all silent while the player's sound switch is
// off. Frequent sounds share a short re-trigger guard so that a burst of coins
// or trash is heard once, not piled up; the unloading and unlock-counter
// sounds loop on sources of their own until told to stop.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SFXManager : public engine::Component {
public:
    static inline SFXManager* Instance = nullptr;

private:
    // Every source on the manager's object, in order: [0] one-shots, [1] the
    // unloading loop, [2] the unlock-counter loop.
    std::vector<engine::Ref<engine::AudioSource>> _audioSource;
    float _delay = 0.0f;  // seconds of scaled time left on the shared guard; runs below zero freely

public:
    engine::AudioClipPtr SFXMonedasRecolectar;
    engine::AudioClipPtr SFXContadorDesbloquear;
    engine::AudioClipPtr SFXDesbloquear;
    engine::AudioClipPtr SFXButton;
    engine::AudioClipPtr SFXUpgrade;
    engine::AudioClipPtr SFXClose;
    engine::AudioClipPtr SFXPopup;
    engine::AudioClipPtr SFXSpecial;
    engine::AudioClipPtr SFXDescargarBasura;
    engine::AudioClipPtr SFXItemsSpecial;
    engine::AudioClipPtr SFXSpecialGarbage;
    engine::AudioClipPtr SFXGarbage;
    engine::AudioClipPtr SFXAreaFound;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Guarded one-shots: heard only when sound is on and the guard is free.
    void PlayCoin();  // blocks every guarded sound for 0.05 s
    void PlayButton();
    void PlayBuyUpgrade();
    void PlayClose();
    void PlayPopup();
    void PlaySpecial();
    void PlayItemsSpecial();
    void PlaySpecialGarbage();    // blocks every guarded sound for 0.1 s
    void PlayGarbageDestroyed();  // blocks every guarded sound for 0.1 s
    // Unguarded one-shots.
    void PlayAreaFound();
    void PlayDesbloqueado();
    // The loops: started only with sound on (a start restarts), stopped always.
    void PlayContadorDesbloquear();
    void StopSoundLoop();
    void PlayDescargar();
    void StopDancingSoundLoop();

    bool CanPlay() const;

private:
    // Roles of the manager's sources, in their order on its object.
    static constexpr size_t kOneShots = 0, kUnloadingLoop = 1, kCounterLoop = 2;

    engine::AudioSource* Source(size_t index) const;
    // guardSeconds < 0 leaves the guard as it is.
    void PlayGuarded(const engine::AudioClipPtr& clip, float guardSeconds);
    void PlayUnguarded(const engine::AudioClipPtr& clip);
    void PlayLoop(size_t index, const engine::AudioClipPtr& clip);
    void StopLoop(size_t index);
};

}  // namespace game
