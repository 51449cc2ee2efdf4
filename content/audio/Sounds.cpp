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
// The joystick plays its footsteps at a pitch of 0.18..0.21. They are made at
// the full rate and labelled with a rate this much higher, so that at that
// pitch the mixer reads one sample per sample: full bandwidth, true pitch.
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
    void Tone(double at, double dur, double f0, double f1, float amp, Env env, const Partial* partials, size_t count) {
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

// Loudness targets by what a sound is for, in LUFS of its sounding part. A
// clip is scaled to its target and then, if that would take it past kMaxPeak,
// down to kMaxPeak (headroom for several sounds at once).
enum class Category { Ui, Feedback, Reward, Machine, Steps, Ambient };
constexpr float kMaxPeak = 0.7f;
float TargetLufs(Category c) {
    switch (c) {
        case Category::Ui: return -21.0f;        // clicks and panels: present, never loud
        case Category::Feedback: return -19.0f;  // coins and trash: the game's pulse
        case Category::Reward: return -16.0f;    // the moments a player waits for
        case Category::Machine: return -22.0f;   // loops under the action
        case Category::Steps: return -23.0f;
        case Category::Ambient: return -30.0f;  // all the time, in the background
    }
    return -20.0f;
}

void Finish(std::vector<float>& b, double rate, Category c) {
    float loud = Sounds::Loudness(b, rate);
    float g = std::pow(10.0f, (TargetLufs(c) - loud) / 20.0f);
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m * g > kMaxPeak) g = kMaxPeak / m;
    for (float& v : b) v *= g;
}

engine::AudioClipPtr Clip(std::string name, std::vector<float> samples, int rate = kRate) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

void FadeEnds(std::vector<float>& b, double rate, bool in, bool out) {
    const size_t fi = static_cast<size_t>(0.001 * rate), fo = static_cast<size_t>(0.004 * rate);
    const size_t n = b.size();
    if (in)
        for (size_t i = 0; i < std::min(fi, n); ++i) b[i] *= static_cast<float>(i) / fi;
    if (out)
        for (size_t i = 0; i < std::min(fo, n); ++i) b[n - 1 - i] *= static_cast<float>(i) / fo;
}

// A one-shot: brought to its category's loudness, with a short fade at both
// ends so that it starts and ends in silence whatever the notes did.
engine::AudioClipPtr OneShot(std::string name, Synth& s, Category c, int rate = kRate) {
    Finish(s.buf, s.rate, c);
    FadeEnds(s.buf, s.rate, true, true);
    return Clip(std::move(name), std::move(s.buf), rate);
}

// A loop made of sounds that die away before its end: it wraps in silence.
engine::AudioClipPtr EventLoop(std::string name, Synth& s, Category c) {
    Finish(s.buf, s.rate, c);
    return Clip(std::move(name), std::move(s.buf));
}

// A loop of continuous sound: the synth ran `fade` seconds past the loop's
// length and that overhang is blended into the start, so the end runs on
// into the beginning without a seam.
engine::AudioClipPtr SeamlessLoop(std::string name, Synth& s, double loopSeconds, double fade, Category c) {
    const size_t L = static_cast<size_t>(loopSeconds * s.rate), X = static_cast<size_t>(fade * s.rate);
    std::vector<float>& b = s.buf;
    for (size_t i = 0; i < X && L + i < b.size(); ++i) {
        float w = static_cast<float>(i) / X;
        b[i] = b[i] * w + b[L + i] * (1.0f - w);
    }
    b.resize(L);
    Finish(b, s.rate, c);
    return Clip(std::move(name), std::move(b));
}

// ---- [SECTION] the sounds ----------------------------------------------------

constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77, C6 = 1046.5, D6 = 1174.7, E6 = 1318.5, G6 = 1568.0,
                 A6 = 1760.0, B6 = 1975.5, C7 = 2093.0;
constexpr Partial kBell[] = {{1, 1.0f}, {2, 0.3f}, {3, 0.12f}};
constexpr Partial kBright[] = {{1, 1.0f}, {2, 0.35f}, {3, 0.15f}, {4, 0.07f}};
constexpr Partial kChime[] = {{1, 1.0f}, {2.76f, 0.12f}, {5.4f, 0.04f}};
constexpr Partial kPluck[] = {{1, 1.0f}, {2, 0.4f}, {4, 0.1f}};
constexpr Partial kMetal[] = {{1, 1.0f}, {2.71f, 0.5f}, {5.13f, 0.25f}};

// A coin picked up: a quick rising two-note ding with a short tail, so a
// run of coins stays a run of dings and not a wash.
engine::AudioClipPtr Coin() {
    Synth s(0.16);
    s.Tone(0.0, 0.06, B5, B5, 0.6f, {0.002, 0.035, 0.01}, kBell);
    s.Tone(0.045, 0.115, E6, E6, 0.7f, {0.003, 0.04, 0.03}, kBell);
    return OneShot("coin", s, Category::Feedback);
}

engine::AudioClipPtr Button() {
    Synth s(0.07);
    s.Tone(0.0, 0.07, 1200, 700, 1.0f, {0.001, 0.018, 0.01}, kBell);
    return OneShot("button", s, Category::Ui);
}

// An upgrade bought: one bright sweep up that lands on a double ping, a
// power-up rather than a tune.
engine::AudioClipPtr Upgrade() {
    Synth s(0.6);
    s.Tone(0.0, 0.26, 380, 1500, 0.5f, {0.01, 0.0, 0.04}, kBright);
    s.Noise(0.0, 0.26, 0.12f, {0.05, 0.0, 0.05}, 1500, 6000, 1.0, 3);
    s.Tone(0.24, 0.34, C7, C7, 0.5f, {0.002, 0.1, 0.08}, kChime);
    s.Tone(0.32, 0.28, C7, C7, 0.35f, {0.002, 0.08, 0.08}, kChime);
    return OneShot("upgrade", s, Category::Reward);
}

engine::AudioClipPtr Close() {
    Synth s(0.16);
    s.Tone(0.0, 0.16, 660, 330, 1.0f, {0.003, 0.05, 0.03}, {{1, 1.0f}, {2, 0.2f}});
    return OneShot("close", s, Category::Ui);
}

engine::AudioClipPtr Popup() {
    Synth s(0.17);
    s.Tone(0.0, 0.15, 420, 880, 1.0f, {0.003, 0.06, 0.03}, {{1, 1.0f}, {2, 0.2f}});
    s.Tone(0.05, 0.12, 1320, 1320, 0.25f, {0.003, 0.04, 0.03}, kPure);
    return OneShot("popup", s, Category::Ui);
}

// A special offer: sparkles tumbling down from high to low, with shimmer.
engine::AudioClipPtr Special() {
    Synth s(0.8);
    const double notes[] = {C7, B6, G6, E6, D6, C6};
    for (int i = 0; i < 6; ++i) s.Tone(0.055 * i, 0.4, notes[i], notes[i], 0.45f, {0.002, 0.12, 0.1}, kChime);
    s.Noise(0.0, 0.6, 0.06f, {0.02, 0.25, 0.2}, 9000, 5000, 1.0, 7);
    return OneShot("special", s, Category::Reward);
}

// Trash poured out of the bag: a shuffle of rustles with a knock on the beat.
engine::AudioClipPtr Unloading() {
    Synth s(1.0);
    for (int i = 0; i < 8; ++i) {
        s.Noise(0.125 * i, 0.07, i % 2 ? 0.5f : 0.8f, {0.005, 0.02, 0.02}, 2200, 1800, 1.5, 100 + i);
        if (i % 4 == 0) s.Tone(0.125 * i, 0.08, 320, 220, 0.45f, {0.002, 0.03, 0.02}, {{1, 1.0f}, {2, 0.4f}});
    }
    return EventLoop("unloading", s, Category::Machine);
}

// A store hands out its items: three quick rising plucks.
engine::AudioClipPtr StoreItems() {
    Synth s(0.4);
    const double notes[] = {G5, B5, D6};
    for (int i = 0; i < 3; ++i) s.Tone(0.07 * i, 0.2, notes[i], notes[i], 0.7f, {0.002, 0.05, 0.03}, kPluck);
    return OneShot("store_items", s, Category::Feedback);
}

engine::AudioClipPtr SpecialTrash() {
    Synth s(0.46);
    s.Tone(0.0, 0.4, G6, G6, 0.6f, {0.002, 0.12, 0.06}, kChime);
    s.Tone(0.06, 0.4, C7, C7, 0.6f, {0.002, 0.12, 0.06}, kChime);
    s.Noise(0.0, 0.15, 0.15f, {0.01, 0.05, 0.05}, 2500, 5000, 1.0, 11);
    return OneShot("special_trash", s, Category::Feedback);
}

// A piece of trash sucked in: a short rising swish over a soft knock.
engine::AudioClipPtr Trash() {
    Synth s(0.14);
    s.Noise(0.0, 0.13, 0.6f, {0.01, 0.04, 0.03}, 900, 3500, 1.5, 21);
    s.Tone(0.0, 0.1, 420, 260, 0.4f, {0.002, 0.03, 0.02}, {{1, 1.0f}, {2, 0.3f}});
    return OneShot("trash", s, Category::Feedback);
}

// A new area found: a call of two short notes and a leap to a held, open
// chord, like a horn across the water.
engine::AudioClipPtr AreaFound() {
    Synth s(1.1);
    s.Tone(0.0, 0.12, G5, G5, 0.5f, {0.005, 0.08, 0.03}, kBright);
    s.Tone(0.14, 0.12, G5, G5, 0.5f, {0.005, 0.08, 0.03}, kBright);
    for (double f : {C6, G6}) s.Tone(0.3, 0.8, f, f, 0.4f, {0.02, 0.4, 0.25}, kBright);
    s.Tone(0.3, 0.8, C5, C5, 0.25f, {0.03, 0.4, 0.25}, kBell);
    return OneShot("area_found", s, Category::Reward);
}

// Coins counted into an unlockable: ticks twelve times a second.
engine::AudioClipPtr UnlockCounter() {
    Synth s(0.5);
    for (int i = 0; i < 6; ++i) {
        double f = i % 2 ? 2000 : 1800;
        s.Tone(i / 12.0, 0.04, f, f, 0.8f, {0.001, 0.01, 0.01}, {{1, 1.0f}, {1.5f, 0.3f}});
    }
    return EventLoop("unlock_counter", s, Category::Machine);
}

// Something unlocked: a knock, then one big chord struck at once that rings
// out under a sparkle.
engine::AudioClipPtr Unlock() {
    Synth s(0.9);
    s.Tone(0.0, 0.12, 260, 180, 0.5f, {0.002, 0.05, 0.05}, {{1, 1.0f}, {2, 0.5f}, {3, 0.2f}});
    for (double f : {C5, G5, C6, E6}) s.Tone(0.06, 0.84, f, f, 0.3f, {0.003, 0.35, 0.25}, kPluck);
    s.Noise(0.08, 0.6, 0.1f, {0.01, 0.2, 0.2}, 6000, 9000, 1.0, 31);
    return OneShot("unlock", s, Category::Reward);
}

// A soft step on pavement: a body at 150-250 Hz, which a phone speaker can
// play, and a scuff at 2-6 kHz.
engine::AudioClipPtr Footstep(int variant) {
    const double scuff[] = {3400, 3900, 3000, 3600};
    const double body[] = {230, 250, 210, 240};
    const double length[] = {0.11, 0.12, 0.1, 0.13};
    Synth s(length[variant]);
    s.Noise(0.0, length[variant], 2.5f, {0.002, 0.022, 0.03}, scuff[variant], scuff[variant] * 0.8, 1.5, 41 + variant);
    s.Tone(0.0, 0.08, body[variant], body[variant] * 0.7, 0.3f, {0.002, 0.025, 0.03}, {{1, 1.0f}, {2, 0.35f}});
    return OneShot("footstep_" + std::to_string(variant), s, Category::Steps,
                   static_cast<int>(std::lround(kRate / kFootstepPitch)));
}

// The vacuum: a motor winding up into a steady hum with rushing air, made as
// one run so that the start runs on into the loop sample for sample.
constexpr double kHum = 220.0;         // Hz: a phone speaker plays it
constexpr double kVacuumIntro = 0.45;  // seconds of wind-up
constexpr double kVacuumLoop = 1.0;    // seconds: a whole number of hum cycles
constexpr double kVacuumSeam = 0.05;   // seconds blended at the loop's wrap
struct VacuumPair {
    engine::AudioClipPtr start, loop;
};
const VacuumPair& Vacuum() {
    static const VacuumPair pair = [] {
        const double total = kVacuumIntro + kVacuumLoop;
        Synth s(total);
        const Wavetable& saw = Wavetable::For(kSaw, std::size(kSaw));
        const size_t n = s.buf.size(), rise = static_cast<size_t>((kVacuumIntro - kVacuumSeam - 0.02) * kRate);
        float phase = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            double k = std::min(1.0, static_cast<double>(i) / static_cast<double>(rise));
            double f = 80.0 * std::pow(kHum / 80.0, k);
            float amp = 0.45f * static_cast<float>(0.25 + 0.75 * k);
            s.buf[i] += amp * saw.Turn(phase);
            phase += static_cast<float>(f / kRate);
            if (phase >= 1.0f) phase -= 1.0f;
        }
        Synth air(total);
        air.Noise(0.0, total, 0.5f, {0.3, 0.0, 0.0}, 1800, 1800, 1.5, 52);
        for (size_t i = 0; i < n; ++i) s.buf[i] += air.buf[i];
        // The loop's last samples blend into those just before its first, so
        // its wrap is the same step as the start's hand-over into it.
        const size_t S = static_cast<size_t>(kVacuumIntro * kRate), L = static_cast<size_t>(kVacuumLoop * kRate),
                     X = static_cast<size_t>(kVacuumSeam * kRate);
        for (size_t i = 0; i < X; ++i) {
            float w = static_cast<float>(i + 1) / static_cast<float>(X);
            s.buf[S + L - X + i] = s.buf[S + L - X + i] * (1.0f - w) + s.buf[S - X + i] * w;
        }
        std::vector<float> loop(s.buf.begin() + static_cast<std::ptrdiff_t>(S),
                                s.buf.begin() + static_cast<std::ptrdiff_t>(S + L));
        std::vector<float> intro(s.buf.begin(), s.buf.begin() + static_cast<std::ptrdiff_t>(S));
        // One gain for both halves: they are one sound.
        std::vector<float> probe = loop;
        Finish(probe, kRate, Category::Machine);
        const float g = probe[0] != 0.0f ? probe[0] / loop[0] : 1.0f;
        for (float& v : loop) v *= g;
        for (float& v : intro) v *= g;
        FadeEnds(intro, kRate, true, false);
        return VacuumPair{Clip("vacuum_start", std::move(intro)), Clip("vacuum_loop", std::move(loop))};
    }();
    return pair;
}
engine::AudioClipPtr VacuumStart() { return Vacuum().start; }
engine::AudioClipPtr VacuumLoop() { return Vacuum().loop; }

engine::AudioClipPtr VacuumStop() {
    Synth s(0.5);
    s.Tone(0.0, 0.5, kHum, 70, 0.45f, {0.004, 0.15, 0.05}, kSaw);
    s.Noise(0.0, 0.5, 0.5f, {0.004, 0.12, 0.05}, 1800, 500, 1.5, 53);
    return OneShot("vacuum_stop", s, Category::Machine);
}

// Two flies circling the trash, drifting nearer and farther. Quiet: it plays all the time.
engine::AudioClipPtr Flies() {
    Synth s(2.1);
    constexpr Partial wings[] = {{1, 1.0f}, {2, 0.45f}, {3, 0.3f}, {4, 0.2f}, {5, 0.12f}, {6, 0.08f}};
    s.Buzz(0.0, 2.1, 215, 9, 0.8, 0.5, 0.0, 0.5f, {0.0, 0.0, 0.0}, wings);
    s.Buzz(0.0, 2.1, 248, 12, 1.1, 0.5, 0.5, 0.35f, {0.0, 0.0, 0.0}, wings);
    return SeamlessLoop("flies", s, 2.0, 0.1, Category::Ambient);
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
    return OneShot("coin_burst", s, Category::Feedback);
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
    return OneShot("coin_land", s, Category::Feedback);
}

// The shredder chewing a bag: toothy grinding over a growl a phone can play.
engine::AudioClipPtr Shredder() {
    Synth s(0.9);
    s.Noise(0.0, 0.9, 0.7f, {0.02, 0.0, 0.2}, 1400, 1100, 1.2, 81);
    s.Tone(0.0, 0.9, 230, 210, 0.3f, {0.02, 0.0, 0.2}, kSaw);
    // The teeth: the grind rises and falls 28 times a second.
    const SineTable& sin = Sine();
    for (size_t i = 0; i < s.buf.size(); ++i)
        s.buf[i] *= 0.6f + 0.4f * std::fabs(sin(28.0 * static_cast<double>(i) / s.rate));
    return OneShot("shredder", s, Category::Machine);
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

namespace {
// One second-order section, RBJ cookbook form.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad HighShelf(double f, double gainDb, double rate) {
        const double A = std::pow(10.0, gainDb / 40.0), w = kTwoPi * f / rate, c = std::cos(w),
                     al = std::sin(w) / 2.0 * std::sqrt(2.0);
        const double a0 = (A + 1) - (A - 1) * c + 2 * std::sqrt(A) * al;
        Biquad q;
        q.b0 = A * ((A + 1) + (A - 1) * c + 2 * std::sqrt(A) * al) / a0;
        q.b1 = -2 * A * ((A - 1) + (A + 1) * c) / a0;
        q.b2 = A * ((A + 1) + (A - 1) * c - 2 * std::sqrt(A) * al) / a0;
        q.a1 = 2 * ((A - 1) - (A + 1) * c) / a0;
        q.a2 = ((A + 1) - (A - 1) * c - 2 * std::sqrt(A) * al) / a0;
        return q;
    }
    static Biquad HighPass(double f, double rate) {
        const double w = kTwoPi * f / rate, c = std::cos(w), al = std::sin(w) / (2.0 * 0.7071);
        const double a0 = 1 + al;
        Biquad q;
        q.b0 = (1 + c) / 2 / a0;
        q.b1 = -(1 + c) / a0;
        q.b2 = (1 + c) / 2 / a0;
        q.a1 = -2 * c / a0;
        q.a2 = (1 - al) / a0;
        return q;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};
}  // namespace

float Sounds::Loudness(const std::vector<float>& samples, double rate) {
    // The broadcast loudness weighting: a shelf up above 1.7 kHz and a cut of
    // the deep bass, then the mean power of the 50 ms blocks that sound
    // (within 20 dB of the loudest), so a short clip's silence does not count.
    Biquad shelf = Biquad::HighShelf(1681.0, 4.0, rate), cut = Biquad::HighPass(38.0, rate);
    const size_t block = std::max<size_t>(1, static_cast<size_t>(0.05 * rate));
    std::vector<double> powers;
    double acc = 0.0;
    size_t inBlock = 0;
    for (float x : samples) {
        double y = cut(shelf(x));
        acc += y * y;
        if (++inBlock == block) {
            powers.push_back(acc / static_cast<double>(block));
            acc = 0.0;
            inBlock = 0;
        }
    }
    if (inBlock > block / 2) powers.push_back(acc / static_cast<double>(inBlock));
    double loudest = 0.0;
    for (double p : powers) loudest = std::max(loudest, p);
    if (loudest <= 0.0) return -200.0f;
    double sum = 0.0;
    int n = 0;
    for (double p : powers)
        if (p >= loudest * 0.01) sum += p, ++n;
    return static_cast<float>(-0.691 + 10.0 * std::log10(sum / n));
}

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
