#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float Sanitized(float v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

}  // namespace

AudioSystem::AudioSystem(World&) {}
AudioSystem::~AudioSystem() = default;

AudioBackend& AudioSystem::backend() {
    if (_backend) return *_backend;
    if (!s_headless && !s_deviceFailed) {
        std::string why;
        _backend = OpenALBackend::Open(kOutputRate, why);
        if (!_backend) {
            s_deviceFailed = true;
            Log::Warn(Format("[Audio] no sound device ({0}); playing silently", {why}));
        }
    }
    if (!_backend) _backend = std::make_unique<SilentBackend>(kOutputRate);
    return *_backend;
}

void AudioSystem::Start(const AudioSource& source, AudioClipPtr clip, float volumeScale, bool oneShot) {
    // The same clip asked for twice before anyone heard it: one start.
    for (Voice& v : _voices)
        if (v.owner == source.Id() && v.clip == clip && v.oneShot == oneShot && v.mixStamp == _mixCount &&
            !v.finished) {
            v.volumeScale = std::max(v.volumeScale, Sanitized(volumeScale, 0.0f, 1.0f, 1.0f));
            return;
        }
    if (!oneShot)
        if (Voice* old = MainVoice(source)) old->owner = {};  // fades out under the new start
    // A pile of copies of one clip: the oldest sounding one gives way.
    int copies = 0;
    for (const Voice& v : _voices) copies += v.clip == clip && v.owner && !v.finished ? 1 : 0;
    for (Voice& v : _voices) {
        if (copies < kMaxCopiesOfOneClip) break;
        if (v.clip == clip && v.owner && !v.finished) {
            v.owner = {};
            --copies;
        }
    }
    Voice v;
    v.mixStamp = _mixCount;
    v.owner = source.Id();
    v.clip = std::move(clip);
    v.volumeScale = Sanitized(volumeScale, 0.0f, 1.0f, 1.0f);
    v.lastVolume = Sanitized(source.volume, 0.0f, 1.0f, 0.0f);
    v.lastPitch = Sanitized(source.pitch, 0.0f, 16.0f, 1.0f);
    v.oneShot = oneShot;
    _voices.push_back(std::move(v));
}

void AudioSystem::StopAll(const AudioSource& source) {
    for (Voice& v : _voices)
        if (v.owner == source.Id()) v.owner = {};
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : _voices)
        if (v.owner == source.Id() && !v.finished) return true;
    return false;
}

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (Voice& v : _voices)
        if (v.owner == source.Id() && !v.oneShot && !v.finished) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

std::vector<AudioClipPtr> AudioSystem::PlayingClips(const AudioSource& source) const {
    std::vector<AudioClipPtr> out;
    if (const Voice* m = MainVoice(source)) out.push_back(m->clip);
    for (const Voice& v : _voices)
        if (v.owner == source.Id() && v.oneShot && !v.finished) out.push_back(v.clip);
    return out;
}

void AudioSystem::AfterUpdate(float, float unscaledDt) {
    // Nothing has ever played and nothing will be heard: leave the device closed.
    if (!_backend && _voices.empty()) return;
    AudioBackend& out = backend();
    size_t frames = out.FramesWanted(unscaledDt);
    if (frames == 0) return;
    if (!out.WantsSamples()) {
        Mix(frames, nullptr);
        return;
    }
    _scratch.assign(frames, 0.0f);
    Mix(frames, _scratch.data());
    for (float v : _scratch) _peakBeforeLimiter = std::max(_peakBeforeLimiter, std::fabs(v));
    _limiter.Process(_scratch.data(), _scratch.size());
    out.Submit(_scratch);
}

void AudioSystem::Mix(size_t frames, float* out) {
    // Follow-ons join the list during the walk and mix their part at once.
    const size_t count = _voices.size();
    for (size_t i = 0; i < count; ++i) {
        MixVoice(_voices[i], frames, out);
        if (_voices[i].joinPending) {
            _voices[i].joinPending = false;
            Voice ended = _voices[i];
            StartFollowOn(ended, frames, out);  // may grow _voices: index, never hold a reference
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
    ++_mixCount;
}

void AudioSystem::StartFollowOn(const Voice& ended, size_t frames, float* out) {
    const auto* src = static_cast<const AudioSource*>(Object::Find(ended.owner));
    const AudioSource* next = src ? src->followedBy.Get() : nullptr;
    if (!next || !next->clip || next->clip->frames() == 0 || !next->isActiveAndEnabled()) return;
    if (Voice* old = MainVoice(*next)) old->owner = {};
    Voice v;
    v.owner = next->Id();
    v.clip = next->clip;
    v.lastVolume = Sanitized(next->volume, 0.0f, 1.0f, 0.0f);
    v.lastPitch = Sanitized(next->pitch, 0.0f, 16.0f, 1.0f);
    v.gain = v.lastVolume;  // no ramp: it carries on where the intro left off
    // Where the intro would have been had it gone on, in the follow-on's frames.
    const double introStep = static_cast<double>(ended.lastPitch) * ended.clip->sampleRate / kOutputRate;
    const double step = static_cast<double>(v.lastPitch) * v.clip->sampleRate / kOutputRate;
    v.position = introStep > 0.0 ? ended.overshoot / introStep * step : 0.0;
    v.position = std::min(v.position, static_cast<double>(v.clip->frames()) - 1.0);
    v.mixStamp = _mixCount + 1;  // counts as started for the coming frame's Play
    _voices.push_back(std::move(v));
    const size_t from = std::min(ended.endedAt, frames);
    MixVoice(_voices.back(), frames - from, out ? out + from : nullptr);
}

void AudioSystem::Limiter::Process(float* x, size_t frames) {
    const size_t look = static_cast<size_t>(kLimiterLookAhead * kOutputRate);
    if (_delay.size() != look) {
        _delay.assign(look, 0.0f);
        _need.assign(look, 1.0f);
        _head = 0;
    }
    // The gain reaches what the loudest sample ahead needs within the
    // look-ahead, and comes back up with the release time.
    const float attack = 1.0f - std::exp(-4.0f / static_cast<float>(look));
    const float release = 1.0f - std::exp(-1.0f / (kLimiterRelease * kOutputRate));
    for (size_t i = 0; i < frames; ++i) {
        const float in = std::isfinite(x[i]) ? x[i] : 0.0f;
        const float a = std::fabs(in);
        _need[_head] = a > kLimiterCeiling ? kLimiterCeiling / a : 1.0f;
        float need = 1.0f;
        for (float n : _need) need = std::min(need, n);
        _gain += (need - _gain) * (need < _gain ? attack : release);
        const float delayed = _delay[_head];
        _delay[_head] = in;
        _head = (_head + 1) % look;
        // The gain sits a little above need while it is still coming down: no sample passes full scale.
        x[i] = std::clamp(delayed * _gain, -1.0f, 1.0f);
    }
}

// Reads the voice's source for this mix: its volume, pitch and loop, or, once
// the source is gone, a fade to silence.
AudioSystem::VoiceMotion AudioSystem::MotionOf(Voice& v) const {
    const AudioSource* src = v.owner ? static_cast<const AudioSource*>(Object::Find(v.owner)) : nullptr;
    if (v.owner && !src) v.owner = {};  // its source was destroyed: fade out
    VoiceMotion m;
    m.source = src;
    if (src) {
        v.lastVolume = Sanitized(src->volume, 0.0f, 1.0f, 0.0f);
        v.lastPitch = Sanitized(src->pitch, 0.0f, 16.0f, 1.0f);
        m.loop = !v.oneShot && src->loop;
    }
    m.stopping = !src;
    m.target = m.stopping ? 0.0f : v.lastVolume * v.volumeScale;
    m.slew = 1.0f / (kRampSeconds * kOutputRate);
    m.length = static_cast<double>(v.clip->frames());
    m.step = static_cast<double>(v.lastPitch) * v.clip->sampleRate / kOutputRate;
    return m;
}

void AudioSystem::MixVoice(Voice& v, size_t frames, float* out) {
    if (v.finished) return;
    const VoiceMotion m = MotionOf(v);
    // Nobody listens: move the play head and the volume ramp on in one go.
    if (!out)
        AdvanceSilently(v, frames, m);
    else
        MixSamples(v, frames, m, out);
}

// Adds the voice's next `frames` frames into `out`, each frame ramping the
// gain toward its target and reading the clip between two samples.
void AudioSystem::MixSamples(Voice& v, size_t frames, const VoiceMotion& m, float* out) {
    const float* s = v.clip->samples.data();
    const size_t n = v.clip->frames();
    double pos = v.position;
    float g = v.gain;
    for (size_t i = 0; i < frames; ++i) {
        if (g < m.target)
            g = std::min(g + m.slew, m.target);
        else if (g > m.target)
            g = std::max(g - m.slew, m.target);
        if (m.stopping && g <= 0.0f) {
            v.finished = true;
            break;
        }
        size_t i0 = static_cast<size_t>(pos);
        float f = static_cast<float>(pos - static_cast<double>(i0));
        float a = s[i0];
        float b = i0 + 1 < n ? s[i0 + 1] : (m.loop ? s[0] : 0.0f);
        out[i] += g * (a + (b - a) * f);
        pos += m.step;
        if (pos >= m.length) {
            if (!m.loop) {
                v.finished = true;
                if (!v.oneShot && m.source && m.source->followedBy) {
                    v.joinPending = true;
                    v.endedAt = i + 1;
                    v.overshoot = pos - m.length;
                }
                break;
            }
            pos = std::fmod(pos, m.length);
        }
    }
    v.position = pos;
    v.gain = g;
}

// What MixSamples does to a voice over `frames` frames, without
// the samples: each frame first ramps the gain (a stopping voice ends once it
// is silent), then moves the play head (a voice that does not loop ends at
// the end of its clip).
void AudioSystem::AdvanceSilently(Voice& v, size_t frames, const VoiceMotion& m) {
    const bool stopping = m.stopping, loop = m.loop;
    const float target = m.target, slew = m.slew;
    const double step = m.step, length = m.length;
    constexpr size_t kNever = SIZE_MAX;
    auto ramped = [&](size_t k) {
        float g = v.gain;
        float d = static_cast<float>(k) * slew;
        return g < target ? std::min(g + d, target) : std::max(g - d, target);
    };
    // The frame (counted from 1) in which each ending would come.
    size_t silentAt = kNever;
    if (stopping) silentAt = v.gain <= 0.0f ? 1 : static_cast<size_t>(std::ceil(v.gain / slew));
    size_t endAt = kNever;
    if (!loop && step > 0.0)
        endAt = v.position >= length
                    ? 1
                    : std::max<size_t>(1, static_cast<size_t>(std::ceil((length - v.position) / step)));
    if (silentAt <= frames && silentAt <= endAt) {
        v.position += static_cast<double>(silentAt - 1) * step;
        v.gain = 0.0f;
        v.finished = true;
    } else if (endAt <= frames) {
        v.position += static_cast<double>(endAt) * step;
        v.gain = ramped(endAt);
        v.finished = true;
    } else {
        v.position += static_cast<double>(frames) * step;
        if (v.position >= length) v.position = std::fmod(v.position, length);
        v.gain = ramped(frames);
    }
}

}  // namespace engine
