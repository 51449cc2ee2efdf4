#include "game/ui/SFXSO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

namespace {

int Wrap(int64_t value, int count) {
    int64_t m = value % count;
    return static_cast<int>(m < 0 ? m + count : m);
}

// Nearest integer, a tie going to the even neighbour; nonsense (a pitch of 0
// or less has no semitone) reads as 0.
int NearestSemitone(float pitch) {
    float s = std::log10(pitch) / std::log10(SFXSO::SEMITONES_TO_PITCH_CONVERSION_UNIT);
    if (!std::isfinite(s)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(s, -1.0e6f, 1.0e6f)));
}

float SemitonePitch(int k) { return std::pow(SFXSO::SEMITONES_TO_PITCH_CONVERSION_UNIT, static_cast<float>(k)); }

}  // namespace

engine::AudioClipPtr SFXSO::GetAudioClip() {
    if (clips.empty()) return nullptr;
    const int count = static_cast<int>(clips.size());
    engine::AudioClipPtr clip = playIndex >= 0 && playIndex < count ? clips[playIndex] : clips[0];
    switch (playOrder) {
        case SoundClipPlayOrder::in_order: playIndex = Wrap(int64_t{playIndex} + 1, count); break;
        case SoundClipPlayOrder::reverse: playIndex = Wrap(int64_t{playIndex} + count - 1, count); break;
        case SoundClipPlayOrder::random:
        default: playIndex = engine::Random::Range(0, count); break;
    }
    return clip;
}

engine::AudioSource* SFXSO::Play(engine::AudioSource* audioSourceParam) {
    if (clips.empty()) {
        engine::Log::Warn("Missing sound clips for " + name);
        return nullptr;
    }
    engine::AudioSource* source = audioSourceParam;
    if (!source) {
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        source = &world->CreateGameObject("Sound").AddComponent<engine::AudioSource>();
    }
    engine::AudioClipPtr clip = GetAudioClip();
    float v = engine::Random::Range(volume.x, volume.y);
    float p = useSemitones ? SemitonePitch(engine::Random::Range(semitones.x, semitones.y))
                           : engine::Random::Range(pitch.x, pitch.y);
    source->clip = clip;
    source->volume = v;
    source->pitch = p;
    source->Play();
    // A clip that lasts no time, or a pitch of 0 or less (which never plays
    // out), goes at the next frame: never at once, so the returned source is
    // alive for the caller.
    float seconds = clip && p > 0.0f ? clip->length() / p : 0.0f;
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) seconds = 1.0e-6f;
    source->world().Destroy(&source->gameObject(), seconds);
    return source;
}

void SFXSO::SyncPitchAndSemitones() {
    if (useSemitones) {
        pitch = {SemitonePitch(semitones.x), SemitonePitch(semitones.y)};
    } else {
        semitones.x = NearestSemitone(pitch.x);
        semitones.y = NearestSemitone(pitch.y);
    }
}

}  // namespace game
