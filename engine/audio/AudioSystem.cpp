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

// Above the knee the sum bends smoothly toward ±1 instead of being cut flat,
// so a pile of loud one-shots distorts gently and never exceeds full scale.
float SoftLimit(float x) {
    constexpr float knee = 0.9f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    float over = (a - knee) / (1.0f - knee);
    float y = knee + (1.0f - knee) * std::tanh(over);
    return x < 0.0f ? -y : y;
}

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
    if (!oneShot)
        if (Voice* old = MainVoice(source)) old->owner = {};  // fades out under the new start
    Voice v;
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
    for (float& s : _scratch) s = SoftLimit(s);
    out.Submit(_scratch);
}

void AudioSystem::Mix(size_t frames, float* out) {
    for (Voice& v : _voices) MixVoice(v, frames, out);
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
}

void AudioSystem::MixVoice(Voice& v, size_t frames, float* out) {
    if (v.finished) return;
    const AudioSource* src = v.owner ? static_cast<const AudioSource*>(Object::Find(v.owner)) : nullptr;
    if (v.owner && !src) v.owner = {};  // its source was destroyed: fade out
    bool loop = false;
    if (src) {
        v.lastVolume = Sanitized(src->volume, 0.0f, 1.0f, 0.0f);
        v.lastPitch = Sanitized(src->pitch, 0.0f, 16.0f, 1.0f);
        loop = !v.oneShot && src->loop;
    }
    const bool stopping = !src;
    const float target = stopping ? 0.0f : v.lastVolume * v.volumeScale;
    const float slew = 1.0f / (kRampSeconds * kOutputRate);
    const float* s = v.clip->samples.data();
    const size_t n = v.clip->frames();
    const double length = static_cast<double>(n);
    const double step = static_cast<double>(v.lastPitch) * v.clip->sampleRate / kOutputRate;
    double pos = v.position;
    float g = v.gain;
    if (!out) {
        // Nobody listens: move the play head and the volume ramp on in one go.
        AdvanceSilently(v, frames, stopping, target, slew, loop, step, length);
        return;
    }

    for (size_t i = 0; i < frames; ++i) {
        if (g < target) g = std::min(g + slew, target);
        else if (g > target) g = std::max(g - slew, target);
        if (stopping && g <= 0.0f) { v.finished = true; break; }
        size_t i0 = static_cast<size_t>(pos);
        float f = static_cast<float>(pos - static_cast<double>(i0));
        float a = s[i0];
        float b = i0 + 1 < n ? s[i0 + 1] : (loop ? s[0] : 0.0f);
        out[i] += g * (a + (b - a) * f);
        pos += step;
        if (pos >= length) {
            if (!loop) { v.finished = true; break; }
            pos = std::fmod(pos, length);
        }
    }
    v.position = pos;
    v.gain = g;
}

// What the sample loop above does to a voice over `frames` frames, without
// the samples: each frame first ramps the gain (a stopping voice ends once it
// is silent), then moves the play head (a voice that does not loop ends at
// the end of its clip).
void AudioSystem::AdvanceSilently(Voice& v, size_t frames, bool stopping, float target, float slew, bool loop,
                                  double step, double length) {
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
        endAt = v.position >= length ? 1 : std::max<size_t>(1, static_cast<size_t>(std::ceil((length - v.position) / step)));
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
