// Sound for the whole world: clips (AudioClip), the sources that play them
// (AudioSource) and this mixer, which owns every playing voice.
//
// Phase: after-update. Each frame, once the game's Update calls have started
// and stopped their sounds, the mixer asks the backend how many frames it
// wants and mixes exactly that many at the output rate (44.1 kHz, mono). Play
// heads move with those frames, i.e. in unscaled time: sound does not pause
// with timeScale unless the game stops it.
// Backend: picked at first use. SilentBackend after SetHeadless(true) (tests,
// headless runs), otherwise OpenALBackend; when no device opens, one log line
// and silent from then on. Play heads behave the same on both.
// Clicks: every voice's gain slides (kRampSeconds from silence to full) when it
// starts, stops, changes volume or loses its source, and the sum is limited
// softly to -1..1.
// Main thread only; depends on engine/core alone (OpenAL stays in its backend).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr float kRampSeconds = 0.004f;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // Decides the backend of every audio system that has not picked one yet.
    static void SetHeadless(bool headless) { s_headless = headless; }
    static bool IsHeadless() { return s_headless; }

    AudioBackend& backend();
    // Replaces the backend (tests that want a particular one).
    void SetBackend(std::unique_ptr<AudioBackend> backend) { _backend = std::move(backend); }

    void AfterUpdate(float dt, float unscaledDt) override;
    // Mixes `frames` frames into `out` (added to what is there) and moves the
    // play heads; `out` may be null to move the play heads only.
    void Mix(size_t frames, float* out);

    size_t VoiceCount() const { return _voices.size(); }
    // Clips still sounding on a source, the Play voice first (tests, debug tools).
    std::vector<AudioClipPtr> PlayingClips(const AudioSource& source) const;

private:
    friend class AudioSource;
    struct Voice {
        ObjectId owner;            // empty once stopped or orphaned: the voice only fades out
        AudioClipPtr clip;
        double position = 0.0;     // in clip frames
        float gain = 0.0f;         // applied gain, slides toward the target
        float volumeScale = 1.0f;  // one-shots
        float lastVolume = 1.0f;   // the source's values as last seen, kept for the fade-out
        float lastPitch = 1.0f;
        bool oneShot = false;
        bool finished = false;
    };
    void Start(const AudioSource& source, AudioClipPtr clip, float volumeScale, bool oneShot);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void MixVoice(Voice& v, size_t frames, float* out);
    void AdvanceSilently(Voice& v, size_t frames, bool stopping, float target, float slew, bool loop, double step,
                         double length);

    static inline bool s_headless = false;
    static inline bool s_deviceFailed = false;  // tried once this process: stay silent, log once
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::vector<float> _scratch;
};

}  // namespace engine
