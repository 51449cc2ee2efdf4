// A sound asset with a choice of clips: each play takes the next clip in the
// asset's order and a random volume and pitch from its ranges (the pitch
// either free or in whole semitones). The game keeps one such asset.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Vocabulary.h"

namespace game {

class SFXSO {
public:
    using SoundClipPlayOrder = game::SoundClipPlayOrder;

    // One semitone as a pitch factor, kept as the asset has always stored it
    // (a hair under the exact twelfth root of two, 1.0594631).
    static constexpr float SEMITONES_TO_PITCH_CONVERSION_UNIT = 1.05946f;

    std::vector<engine::AudioClipPtr> clips;
    glm::vec2 volume{0.5f, 0.5f};  // min, max; both included
    bool useSemitones = false;
    glm::ivec2 semitones{0, 0};   // min included, max excluded
    glm::vec2 pitch{1.0f, 1.0f};  // min, max; both included
    SoundClipPlayOrder playOrder = SoundClipPlayOrder::random;
    int playIndex = 0;  // the clip the next play uses; saved with the asset

    std::string name;  // the asset's name, for its log lines

    // Plays on `audioSourceParam`, or on a new object "Sound" when null, and
    // destroys that source's object once the clip has played out (the
    // caller's object too). Returns the source, or null without clips.
    engine::AudioSource* Play(engine::AudioSource* audioSourceParam = nullptr);
    // The clip at playIndex (the first when out of range), then moves playIndex on.
    engine::AudioClipPtr GetAudioClip();
    // Keeps pitch and semitones describing the same range while the asset is edited.
    void SyncPitchAndSemitones();
};

}  // namespace game
