/*
 * Turns calls on a source into operations on the voices that the world's AudioSystem holds for it.
 * No playback state is kept here, so the play head is looked up afresh on each call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Play() {
    if (!clip || clip->frames() == 0 || !isActiveAndEnabled()) return;
    world().GetSystem<AudioSystem>().Start(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || oneShot->frames() == 0 || !isActiveAndEnabled()) return;
    world().GetSystem<AudioSystem>().Start(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() {
    // No system yet means nothing of ours is playing.
    if (auto* sys = world().FindSystem<AudioSystem>()) sys->StopAll(*this);
}

bool AudioSource::isPlaying() const {
    auto* sys = world().FindSystem<AudioSystem>();
    return sys && sys->IsPlaying(*this);
}

float AudioSource::time() const {
    auto* sys = world().FindSystem<AudioSystem>();
    const AudioSystem::Voice* v = sys ? sys->MainVoice(*this) : nullptr;
    // Position counts clip frames, so pitch does not enter: frame 22050 of a 44100 Hz clip reads
    // 0.5.
    return v ? static_cast<float>(v->position / v->clip->sampleRate) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    auto* sys = world().FindSystem<AudioSystem>();
    AudioSystem::Voice* v = sys ? sys->MainVoice(*this) : nullptr;
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!v || !(seconds >= 0.0f)) return;
    double frames = static_cast<double>(v->clip->frames());
    // The mixer reads the sample under the head before it tests for the end, so the head must stay
    // on a real frame.
    v->position = std::min(static_cast<double>(seconds) * v->clip->sampleRate, frames - 1.0);
}

}  // namespace engine
