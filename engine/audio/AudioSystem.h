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
// starts, stops, changes volume or loses its source. The sum goes through a
// look-ahead peak limiter (kLimiterCeiling, a gain that dips ahead of a peak
// and recovers slowly), so a pile of one-shots gets quieter, not crackly.
// Piles: one clip sounds at most kMaxCopiesOfOneClip times at once (the
// oldest copy fades out), and a clip started twice on one source before it
// was first mixed starts once.
// Joins: a source whose Play voice runs to the end of its clip starts its
// `followedBy` source on the very next sample (an intro into its loop).
// Main thread only; depends on engine/core alone (OpenAL stays in its backend).
#pragma once

#include <cstdint>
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
    static constexpr float kLimiterCeiling = 0.891f;     // -1 dBFS
    static constexpr float kLimiterLookAhead = 0.0015f;  // seconds the output is delayed by
    static constexpr float kLimiterRelease = 0.08f;      // seconds for the gain to come back up
    static constexpr int kMaxCopiesOfOneClip = 4;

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
    // Loudest sample of the sum before the limiter since the last reset
    // (tests, debug tools: how hard the mix pushes).
    float PeakBeforeLimiter() const { return _peakBeforeLimiter; }
    void ResetPeakBeforeLimiter() { _peakBeforeLimiter = 0.0f; }
    // Clips still sounding on a source, the Play voice first (tests, debug tools).
    std::vector<AudioClipPtr> PlayingClips(const AudioSource& source) const;

private:
    friend class AudioSource;
    struct Voice {
        ObjectId owner;  // empty once stopped or orphaned: the voice only fades out
        AudioClipPtr clip;
        double position = 0.0;     // in clip frames
        float gain = 0.0f;         // applied gain, slides toward the target
        float volumeScale = 1.0f;  // one-shots
        float lastVolume = 1.0f;   // the source's values as last seen, kept for the fade-out
        float lastPitch = 1.0f;
        bool oneShot = false;
        bool finished = false;
        uint64_t mixStamp = 0;     // _mixCount when it began: still unheard while they match
        bool joinPending = false;  // ended at the end of its clip: starts its source's followedBy
        size_t endedAt = 0;        // frame of the mix it ended at
        double overshoot = 0.0;    // clip frames past its end when it ended
    };
    // Look-ahead peak limiter on the mixed sum.
    class Limiter {
    public:
        void Process(float* samples, size_t frames);

    private:
        std::vector<float> _delay;  // the last look-ahead's worth of input
        std::vector<float> _need;   // gain each of those samples needs
        size_t _head = 0;
        float _gain = 1.0f;
    };
    void Start(const AudioSource& source, AudioClipPtr clip, float volumeScale, bool oneShot);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    // How a voice moves in one mix, read from its source at the start of it.
    struct VoiceMotion {
        const AudioSource* source = nullptr;  // null once it is gone
        bool stopping = false;                // fading to silence, then finished
        bool loop = false;
        float target = 0.0f;  // gain the ramp heads for
        float slew = 0.0f;    // gain change per frame
        double step = 0.0;    // clip frames per output frame
        double length = 0.0;  // clip frames
    };
    VoiceMotion MotionOf(Voice& v) const;
    void MixVoice(Voice& v, size_t frames, float* out);
    void MixSamples(Voice& v, size_t frames, const VoiceMotion& m, float* out);
    void AdvanceSilently(Voice& v, size_t frames, const VoiceMotion& m);
    void StartFollowOn(const Voice& ended, size_t frames, float* out);

    static inline bool s_headless = false;
    static inline bool s_deviceFailed = false;  // tried once this process: stay silent, log once
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::vector<float> _scratch;
    Limiter _limiter;
    uint64_t _mixCount = 0;
    float _peakBeforeLimiter = 0.0f;
};

}  // namespace engine
