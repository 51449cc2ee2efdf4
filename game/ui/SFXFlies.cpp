/*
 * Compares the remembered isPlaying with the game's sound switch every frame and acts on the
 * source only when the two differ, so a running loop is not restarted each frame.
 */
#include "game/ui/SFXFlies.h"

#include "game/core/GameController.h"

namespace game {

namespace {
bool SoundOn() {
    // Without a controller, sound counts as off.
    GameController* gc = GameController::Instance;
    return gc && gc->isSoundOn;
}
}  // namespace

void SFXFlies::Start() {
    if (!SoundOn()) return;
    if (audioSource) audioSource->Play();
    isPlaying = true;
}

void SFXFlies::Update() {
    if (isPlaying && !SoundOn()) {
        if (audioSource) audioSource->Stop();
        isPlaying = false;
    } else if (!isPlaying && SoundOn()) {
        if (audioSource) audioSource->Play();
        isPlaying = true;
    }
}

}  // namespace game
