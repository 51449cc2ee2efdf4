#include "content/audio/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace content {

// [SECTION] synthesizer   oscillators, noise bands, envelopes, finishing
// [SECTION] the sounds    one function per clip
// [SECTION] the catalogue names, loops, cache

namespace {

// ---- [SECTION] synthesizer -------------------------------------------------

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;
// The joystick plays its footsteps at a pitch of 0.18..0.21; they are made
// this much faster so that they sound natural where they are heard.
constexpr double kFootstepPitch = 0.195;

// Start-up makes a few million sine values; a table keeps that in milliseconds.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) _t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // `cycles` >= 0; one cycle is a full turn.
    float operator()(double cycles) const {
        return Turn(static_cast<float>(cycles - static_cast<double>(static_cast<int64_t>(cycles))));
    }
    // `turn` in 0..1.
    float Turn(float turn) const {
        float x = turn * kSize;
        int i = std::min(static_cast<int>(x), kSize - 1);  // a turn rounded up to 1.0 reads the last step
        float f = x - static_cast<float>(i);
        return _t[i] + (_t[i + 1] - _t[i]) * f;
    }

private:
    float _t[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

struct Partial {
    float ratio;
    float gain;
};

// A stack of whole-number partials as one cycle of a single waveform, so a
// note costs one lookup per sample however many partials it has. Made once
// per distinct stack.
class Wavetable {
public:
    static constexpr int kSize = 2048;
    Wavetable(const Partial* p, size_t n) {
        const SineTable& sin = Sine();
        for (int i = 0; i <= kSize; ++i) {
            float v = 0.0f;
            for (size_t k = 0; k < n; ++k) v += p[k].gain * sin(static_cast<double>(p[k].ratio) * i / kSize);
            _t[i] = v;
        }
    }
    float Turn(float turn) const {
        float x = turn * kSize;
        int i = std::min(static_cast<int>(x), kSize - 1);  // a turn rounded up to 1.0 reads the last step
        float f = x - static_cast<float>(i);
        return _t[i] + (_t[i + 1] - _t[i]) * f;
    }
    static bool Harmonic(const Partial* p, size_t n) {
        for (size_t k = 0; k < n; ++k)
            if (p[k].ratio != std::floor(p[k].ratio) || p[k].ratio < 1.0f) return false;
        return true;
    }
    static const Wavetable& For(const Partial* p, size_t n) {
        static std::map<std::vector<std::pair<float, float>>, std::unique_ptr<Wavetable>> cache;
        std::vector<std::pair<float, float>> key;
        for (size_t k = 0; k < n; ++k) key.emplace_back(p[k].ratio, p[k].gain);
        auto& slot = cache[key];
        if (!slot) slot = std::make_unique<Wavetable>(p, n);
        return *slot;
    }

private:
    float _t[kSize + 1];
};

// Deterministic white noise in -1..1, so every run makes the same sounds.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    uint32_t Bits() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float operator()() { return static_cast<float>(Bits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    double Uniform(double a, double b) { return a + (b - a) * ((Bits() >> 8) / 16777216.0); }
};

// Linear attack, exponential decay (time constant `decay`, 0 = none) and a
// linear release into silence at the very end of the note.
struct Env {
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
};

// A saw-like stack for motors and buzzing.
constexpr Partial kSaw[] = {{1, 1.0f}, {2, 0.5f}, {3, 0.33f}, {4, 0.25f}, {5, 0.2f}, {6, 0.16f}, {7, 0.14f}};
constexpr Partial kPure[] = {{1, 1.0f}};

class Synth {
public:
    explicit Synth(double seconds, double rate = kRate)
        : rate(rate), buf(static_cast<size_t>(seconds * rate + 0.5), 0.0f) {}

    // A note whose frequency glides exponentially from f0 to f1 over `dur`.
    template <size_t N>
    void Tone(double at, double dur, double f0, double f1, float amp, Env env, const Partial (&partials)[N]) {
        Tone(at, dur, f0, f1, amp, env, partials, N);
    }
    void Tone(double at, double dur, double f0, double f1, float amp, Env env, const Partial* partials,
              size_t count) {
        size_t s0, n;
        if (!Span(at, dur, s0, n)) return;
        float top = 0.0f;
        for (size_t k = 0; k < count; ++k) top = std::max(top, partials[k].ratio);
        const double glide = std::pow(f1 / f0, 1.0 / static_cast<double>(n));
        if (Wavetable::Harmonic(partials, count) && top * std::max(f0, f1) < 0.45 * rate) {
            const Wavetable& wave = Wavetable::For(partials, count);
            double inc = f0 / rate;
            float phase = 0.0f;
            EnvRun e(env, n, rate);
            float* out = buf.data() + s0;
            for (size_t i = 0; i < n; ++i) {
                out[i] += amp * e.Next(i) * wave.Turn(phase);
                phase += static_cast<float>(inc);
                if (phase >= 1.0f) phase -= 1.0f;
                inc *= glide;
            }
            return;
        }
        Osc osc[16];
        size_t no = 0;
        for (size_t k = 0; k < count && no < 16; ++k)  // nothing above Nyquist
            if (partials[k].ratio * std::max(f0, f1) < 0.45 * rate) osc[no++] = {partials[k].ratio, partials[k].gain};
        double inc = f0 / rate;
        EnvRun e(env, n, rate);
        const SineTable& sin = Sine();
        float* out = buf.data() + s0;
        for (size_t i = 0; i < n; ++i) {
            float v = 0.0f;
            const float step = static_cast<float>(inc);
            for (size_t k = 0; k < no; ++k) v += osc[k].Next(sin, step);
            out[i] += amp * e.Next(i) * v;
            inc *= glide;
        }
    }

    // A note with vibrato and a slow swell, for things that buzz about.
    template <size_t N>
    void Buzz(double at, double dur, double freq, double depth, double vibRate, double swellRate, double swellPhase,
              float amp, Env env, const Partial (&partials)[N]) {
        size_t s0, n;
        if (!Span(at, dur, s0, n)) return;
        // Whole-number partials well below Nyquist (callers keep it so).
        const Wavetable& wave = Wavetable::For(partials, N);
        EnvRun e(env, n, rate);
        const SineTable& sin = Sine();
        float* out = buf.data() + s0;
        float step = 0.0f, swell = 0.0f, phase = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            if (i % 32 == 0) {  // vibrato and swell are slow: a fresh value every 32 samples is plenty
                double t = static_cast<double>(i) / rate;
                double f = freq + depth * (0.6 * sin(vibRate * t) - 0.4 * sin(vibRate * 1.618 * t + 0.3));
                step = static_cast<float>(f / rate);
                swell = 0.55f + 0.45f * sin(swellRate * t + swellPhase);
            }
            out[i] += amp * swell * e.Next(i) * wave.Turn(phase);
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
    }

    // Noise in a band `octaves` wide whose centre glides from c0 to c1 Hz.
    // Loudness is roughly independent of the band's width.
    void Noise(double at, double dur, float amp, Env env, double c0, double c1, double octaves, uint32_t seed) {
        size_t s0, n;
        if (!Span(at, dur, s0, n)) return;
        Rng rng(seed);
        const double k = std::pow(2.0, octaves / 2.0);
        const double glide = std::pow(c1 / c0, 1.0 / static_cast<double>(n));
        double c = c0;
        float s1 = 0, s2 = 0, s3 = 0, hi = 0, lo = 0, level = 0;
        EnvRun e(env, n, rate);
        float* out = buf.data() + s0;
        for (size_t i = 0; i < n; ++i) {
            if (i % 32 == 0) {  // the band moves slowly: new coefficients every 32 samples
                hi = Coef(c * k);
                lo = Coef(c / k);
                double share = std::min(1.0, c * (k - 1.0 / k) / (rate * 0.5));
                level = amp * static_cast<float>(0.5 / std::sqrt(share));
            }
            float x = rng();
            s1 += hi * (x - s1);
            s2 += hi * (s1 - s2);
            s3 += lo * (s2 - s3);
            out[i] += level * e.Next(i) * (s2 - s3);
            c *= glide;
        }
    }

    double rate;
    std::vector<float> buf;

private:
    bool Span(double at, double dur, size_t& s0, size_t& n) const {
        s0 = static_cast<size_t>(std::max(0.0, at) * rate);
        if (s0 >= buf.size()) return false;
        n = std::min(static_cast<size_t>(dur * rate), buf.size() - s0);
        return n > 1;
    }
    float Coef(double fc) const {
        double w = kTwoPi * fc / rate;
        return static_cast<float>(w / (1.0 + w));
    }

    // One partial: its share of the note's frequency and its own phase.
    struct Osc {
        float ratio = 1.0f, gain = 0.0f, phase = 0.0f;
        float Next(const SineTable& sin, float step) {
            float v = gain * sin.Turn(phase);
            phase += step * ratio;
            if (phase >= 1.0f) phase -= 1.0f;
            return v;
        }
    };

    struct EnvRun {
        EnvRun(const Env& env, size_t n, double rate)
            : n(n),
              attackEnd(static_cast<size_t>(std::max(1.0, env.attack * rate))),
              releaseFrom(n - std::min(n, static_cast<size_t>(std::max(1.0, env.release * rate)))),
              rise(1.0f / static_cast<float>(attackEnd)),
              sink(1.0f / static_cast<float>(n - releaseFrom)),
              fall(env.decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (env.decay * rate))) : 1.0f) {}
        // Called with i = 0, 1, 2 ... in turn.
        float Next(size_t i) {
            float a = i < attackEnd ? static_cast<float>(i) * rise : 1.0f;
            float r = i >= releaseFrom ? static_cast<float>(n - i) * sink : 1.0f;
            float v = a * r * level;
            level *= fall;
            return v;
        }
        size_t n, attackEnd, releaseFrom;
        float rise, sink, fall;
        float level = 1.0f;
    };
};

void Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    float g = peak / m;
    for (float& v : b) v *= g;
}

engine::AudioClipPtr Clip(std::string name, std::vector<float> samples, int rate = kRate) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

// A one-shot: scaled to its peak, with a short fade at both ends so that it
// starts and ends in silence whatever the notes did.
engine::AudioClipPtr OneShot(std::string name, Synth& s, float peak) {
    Normalize(s.buf, peak);
    const size_t in = static_cast<size_t>(0.001 * s.rate), out = static_cast<size_t>(0.004 * s.rate);
    const size_t n = s.buf.size();
    for (size_t i = 0; i < std::min(in, n); ++i) s.buf[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < std::min(out, n); ++i) s.buf[n - 1 - i] *= static_cast<float>(i) / out;
    return Clip(std::move(name), std::move(s.buf));
}

// A loop made of sounds that die away before its end: it wraps in silence.
engine::AudioClipPtr EventLoop(std::string name, Synth& s, float peak) {
    Normalize(s.buf, peak);
    return Clip(std::move(name), std::move(s.buf));
}

// A loop of continuous sound: the synth ran `fade` seconds past the loop's
// length and that overhang is blended into the start, so the end runs on
// into the beginning without a seam.
engine::AudioClipPtr SeamlessLoop(std::string name, Synth& s, double loopSeconds, double fade, float peak) {
    const size_t L = static_cast<size_t>(loopSeconds * s.rate), X = static_cast<size_t>(fade * s.rate);
    std::vector<float>& b = s.buf;
    for (size_t i = 0; i < X && L + i < b.size(); ++i) {
        float w = static_cast<float>(i) / X;
        b[i] = b[i] * w + b[L + i] * (1.0f - w);
    }
    b.resize(L);
    Normalize(b, peak);
    return Clip(std::move(name), std::move(b));
}

// ---- [SECTION] the sounds ----------------------------------------------------

constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77, C6 = 1046.5, D6 = 1174.7, E6 = 1318.5,
                 G6 = 1568.0, A6 = 1760.0, B6 = 1975.5, C7 = 2093.0;
constexpr Partial kBell[] = {{1, 1.0f}, {2, 0.3f}, {3, 0.12f}};
constexpr Partial kBright[] = {{1, 1.0f}, {2, 0.35f}, {3, 0.15f}, {4, 0.07f}};
constexpr Partial kChime[] = {{1, 1.0f}, {2.76f, 0.12f}, {5.4f, 0.04f}};
constexpr Partial kPluck[] = {{1, 1.0f}, {2, 0.4f}, {4, 0.1f}};
constexpr Partial kMetal[] = {{1, 1.0f}, {2.71f, 0.5f}, {5.13f, 0.25f}};

// A coin picked up: a quick rising two-note ding.
engine::AudioClipPtr Coin() {
    Synth s(0.3);
    s.Tone(0.0, 0.08, B5, B5, 0.6f, {0.002, 0.05, 0.01}, kBell);
    s.Tone(0.06, 0.24, E6, E6, 0.7f, {0.004, 0.08, 0.04}, kBell);
    return OneShot("coin", s, 0.5f);
}

engine::AudioClipPtr Button() {
    Synth s(0.07);
    s.Tone(0.0, 0.07, 1200, 700, 1.0f, {0.001, 0.018, 0.01}, kBell);
    return OneShot("button", s, 0.45f);
}

// An upgrade bought: a bright rising arpeggio.
engine::AudioClipPtr Upgrade() {
    Synth s(0.56);
    const double notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) s.Tone(0.07 * i, i == 3 ? 0.35 : 0.3, notes[i], notes[i], 0.6f, {0.003, 0.12, 0.04}, kBright);
    return OneShot("upgrade", s, 0.55f);
}

engine::AudioClipPtr Close() {
    Synth s(0.16);
    s.Tone(0.0, 0.16, 660, 330, 1.0f, {0.003, 0.05, 0.03}, {{1, 1.0f}, {2, 0.2f}});
    return OneShot("close", s, 0.45f);
}

engine::AudioClipPtr Popup() {
    Synth s(0.17);
    s.Tone(0.0, 0.15, 420, 880, 1.0f, {0.003, 0.06, 0.03}, {{1, 1.0f}, {2, 0.2f}});
    s.Tone(0.05, 0.12, 1320, 1320, 0.25f, {0.003, 0.04, 0.03}, kPure);
    return OneShot("popup", s, 0.45f);
}

// A special offer: a sparkling bell run over a soft chord, with shimmer.
engine::AudioClipPtr Special() {
    Synth s(0.8);
    const double notes[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) s.Tone(0.05 * i, 0.6, notes[i], notes[i], 0.5f, {0.002, 0.18, 0.1}, kChime);
    s.Tone(0.0, 0.8, C5, C5, 0.2f, {0.03, 0.35, 0.2}, kBell);
    s.Tone(0.0, 0.8, G5, G5, 0.15f, {0.03, 0.35, 0.2}, kBell);
    s.Noise(0.0, 0.5, 0.05f, {0.02, 0.2, 0.2}, 7000, 9000, 1.0, 7);
    return OneShot("special", s, 0.55f);
}

// Trash poured out of the bag: a shuffle of rustles with a thunk on the beat.
engine::AudioClipPtr Unloading() {
    Synth s(1.0);
    for (int i = 0; i < 8; ++i) {
        s.Noise(0.125 * i, 0.07, i % 2 ? 0.5f : 0.8f, {0.005, 0.02, 0.02}, 1800, 1500, 1.5, 100 + i);
        if (i % 4 == 0) s.Tone(0.125 * i, 0.08, 140, 90, 0.6f, {0.002, 0.03, 0.02}, kPure);
    }
    return EventLoop("unloading", s, 0.4f);
}

// A store hands out its items: three quick rising plucks.
engine::AudioClipPtr StoreItems() {
    Synth s(0.4);
    const double notes[] = {G5, B5, D6};
    for (int i = 0; i < 3; ++i) s.Tone(0.07 * i, 0.2, notes[i], notes[i], 0.7f, {0.002, 0.05, 0.03}, kPluck);
    return OneShot("store_items", s, 0.5f);
}

engine::AudioClipPtr SpecialTrash() {
    Synth s(0.46);
    s.Tone(0.0, 0.4, G6, G6, 0.6f, {0.002, 0.12, 0.06}, kChime);
    s.Tone(0.06, 0.4, C7, C7, 0.6f, {0.002, 0.12, 0.06}, kChime);
    s.Noise(0.0, 0.15, 0.15f, {0.01, 0.05, 0.05}, 2500, 5000, 1.0, 11);
    return OneShot("special_trash", s, 0.5f);
}

// A piece of trash sucked in: a short rising swish over a soft thump.
engine::AudioClipPtr Trash() {
    Synth s(0.14);
    s.Noise(0.0, 0.13, 0.6f, {0.01, 0.04, 0.03}, 500, 2500, 1.5, 21);
    s.Tone(0.0, 0.1, 260, 140, 0.6f, {0.002, 0.03, 0.02}, kPure);
    return OneShot("trash", s, 0.45f);
}

// A new area found: three rising notes into a held chord.
engine::AudioClipPtr AreaFound() {
    Synth s(1.1);
    const double run[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) s.Tone(0.1 * i, 0.25, run[i], run[i], 0.5f, {0.005, 0.15, 0.05}, kBright);
    for (double f : {C5, E5, G5, C6}) s.Tone(0.32, 0.78, f, f, 0.35f, {0.01, 0.35, 0.25}, kBright);
    return OneShot("area_found", s, 0.6f);
}

// Coins counted into an unlockable: ticks twelve times a second.
engine::AudioClipPtr UnlockCounter() {
    Synth s(0.5);
    for (int i = 0; i < 6; ++i) {
        double f = i % 2 ? 2000 : 1800;
        s.Tone(i / 12.0, 0.04, f, f, 0.8f, {0.001, 0.01, 0.01}, {{1, 1.0f}, {1.5f, 0.3f}});
    }
    return EventLoop("unlock_counter", s, 0.4f);
}

// Something unlocked: a pickup note, a thump and a bright chord with sparkle.
engine::AudioClipPtr Unlock() {
    Synth s(0.9);
    s.Tone(0.0, 0.12, G5, G5, 0.5f, {0.002, 0.06, 0.03}, kBright);
    s.Tone(0.1, 0.15, 120, 60, 0.5f, {0.002, 0.05, 0.05}, kPure);
    for (double f : {C6, E6, G6}) s.Tone(0.1, 0.8, f, f, 0.35f, {0.004, 0.3, 0.2}, kBright);
    s.Noise(0.1, 0.5, 0.08f, {0.01, 0.15, 0.2}, 6000, 9000, 1.0, 31);
    return OneShot("unlock", s, 0.6f);
}

// A soft step on pavement: a thud and a scuff. Made at a rate of
// kRate × kFootstepPitch and stored as 44.1 kHz, i.e. sped up for the
// joystick's low pitch.
engine::AudioClipPtr Footstep(int variant) {
    const double scuff[] = {1200, 1500, 1000, 1350};
    const double thud[] = {95, 110, 85, 100};
    const double length[] = {0.11, 0.12, 0.1, 0.13};
    Synth s(length[variant], kRate * kFootstepPitch);
    s.Noise(0.0, length[variant], 0.7f, {0.003, 0.025, 0.03}, scuff[variant], scuff[variant] * 0.7, 2.0,
            41 + variant);
    s.Tone(0.0, 0.08, thud[variant], thud[variant] * 0.7, 0.8f, {0.002, 0.03, 0.03}, {{1, 1.0f}, {2, 0.3f}});
    return OneShot("footstep_" + std::to_string(variant), s, 0.35f);
}

// The vacuum: a motor winding up into a steady hum with rushing air, and winding down.
engine::AudioClipPtr VacuumStart() {
    Synth s(0.45);
    s.Tone(0.0, 0.45, 60, 150, 0.5f, {0.3, 0.0, 0.015}, kSaw);
    s.Noise(0.0, 0.45, 0.5f, {0.35, 0.0, 0.015}, 400, 1800, 1.5, 51);
    return OneShot("vacuum_start", s, 0.4f);
}

engine::AudioClipPtr VacuumLoop() {
    Synth s(1.05);
    s.Tone(0.0, 1.05, 150, 150, 0.5f, {0.0, 0.0, 0.0}, kSaw);
    s.Noise(0.0, 1.05, 0.5f, {0.0, 0.0, 0.0}, 1800, 1800, 1.5, 52);
    s.Tone(0.0, 1.05, 300.5, 300.5, 0.08f, {0.0, 0.0, 0.0}, kPure);  // a slow beat against the 2nd harmonic
    return SeamlessLoop("vacuum_loop", s, 1.0, 0.05, 0.4f);
}

engine::AudioClipPtr VacuumStop() {
    Synth s(0.5);
    s.Tone(0.0, 0.5, 150, 40, 0.5f, {0.004, 0.15, 0.05}, kSaw);
    s.Noise(0.0, 0.5, 0.5f, {0.004, 0.12, 0.05}, 1800, 300, 1.5, 53);
    return OneShot("vacuum_stop", s, 0.4f);
}

// Two flies circling the trash, drifting nearer and farther. Quiet: it plays all the time.
engine::AudioClipPtr Flies() {
    Synth s(2.1);
    constexpr Partial wings[] = {{1, 1.0f}, {2, 0.45f}, {3, 0.3f}, {4, 0.2f}, {5, 0.12f}, {6, 0.08f}};
    s.Buzz(0.0, 2.1, 215, 9, 0.8, 0.5, 0.0, 0.5f, {0.0, 0.0, 0.0}, wings);
    s.Buzz(0.0, 2.1, 248, 12, 1.1, 0.5, 0.5, 0.35f, {0.0, 0.0, 0.0}, wings);
    return SeamlessLoop("flies", s, 2.0, 0.1, 0.2f);
}

// A burst of coins thrown out: a whoosh and a handful of dings.
engine::AudioClipPtr CoinBurst() {
    Synth s(0.5);
    s.Noise(0.0, 0.22, 0.35f, {0.02, 0.07, 0.06}, 800, 3000, 1.5, 61);
    Rng rng(62);
    const double notes[] = {E6, G6, A6, B6, C7};
    for (int i = 0; i < 5; ++i) {
        double f = notes[rng.Bits() % 5];
        s.Tone(rng.Uniform(0.0, 0.25), 0.2, f, f, 0.45f, {0.002, 0.06, 0.04}, kBell);
    }
    return OneShot("coin_burst", s, 0.55f);
}

// Coins landing on the ground: scattered short metallic clinks.
engine::AudioClipPtr CoinLand() {
    Synth s(0.45);
    Rng rng(71);
    for (int i = 0; i < 7; ++i) {
        double at = rng.Uniform(0.0, 0.3), f = rng.Uniform(2200, 3200);
        s.Tone(at, 0.08, f, f, 0.5f, {0.001, 0.015, 0.02}, kMetal);
        s.Noise(at, 0.015, 0.1f, {0.001, 0.004, 0.005}, 6000, 6000, 1.0, 72 + i);
    }
    return OneShot("coin_land", s, 0.45f);
}

// The shredder chewing a bag: toothy grinding over a low rumble.
engine::AudioClipPtr Shredder() {
    Synth s(0.9);
    s.Noise(0.0, 0.9, 0.6f, {0.02, 0.0, 0.2}, 900, 700, 1.0, 81);
    s.Tone(0.0, 0.9, 55, 50, 0.5f, {0.02, 0.0, 0.2}, kSaw);
    // The teeth: the grind rises and falls 28 times a second.
    const SineTable& sin = Sine();
    for (size_t i = 0; i < s.buf.size(); ++i)
        s.buf[i] *= 0.6f + 0.4f * std::fabs(sin(28.0 * static_cast<double>(i) / s.rate));
    return OneShot("shredder", s, 0.45f);
}

// ---- [SECTION] the catalogue -------------------------------------------------

struct Entry {
    std::string_view name;
    bool loop;
    engine::AudioClipPtr (*make)();
};

constexpr Entry kCatalogue[] = {
    {"coin", false, Coin},
    {"button", false, Button},
    {"upgrade", false, Upgrade},
    {"close", false, Close},
    {"popup", false, Popup},
    {"special", false, Special},
    {"unloading", true, Unloading},
    {"store_items", false, StoreItems},
    {"special_trash", false, SpecialTrash},
    {"trash", false, Trash},
    {"area_found", false, AreaFound},
    {"unlock_counter", true, UnlockCounter},
    {"unlock", false, Unlock},
    {"footstep_0", false, [] { return Footstep(0); }},
    {"footstep_1", false, [] { return Footstep(1); }},
    {"footstep_2", false, [] { return Footstep(2); }},
    {"footstep_3", false, [] { return Footstep(3); }},
    {"vacuum_start", false, VacuumStart},
    {"vacuum_loop", true, VacuumLoop},
    {"vacuum_stop", false, VacuumStop},
    {"flies", true, Flies},
    {"coin_burst", false, CoinBurst},
    {"coin_land", false, CoinLand},
    {"shredder", false, Shredder},
};

std::map<std::string, engine::AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

void Sounds::MakeAll() {
    auto& cache = Cache();
    if (!cache.empty()) return;
    for (const Entry& e : kCatalogue) cache.emplace(std::string(e.name), e.make());
}

engine::AudioClipPtr Sounds::Get(std::string_view name) {
    MakeAll();
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    engine::Log::Warn(engine::Format("[Sounds] no sound named {0}", {std::string(name)}));
    return nullptr;
}

bool Sounds::IsLoop(std::string_view name) {
    for (const Entry& e : kCatalogue)
        if (e.name == name) return e.loop;
    return false;
}

const std::vector<std::string_view>& Sounds::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : kCatalogue) out.push_back(e.name);
        return out;
    }();
    return names;
}

std::vector<engine::AudioClipPtr> Sounds::Footsteps() {
    return {Get("footstep_0"), Get("footstep_1"), Get("footstep_2"), Get("footstep_3")};
}

}  // namespace content
