// The synthesized clips: every name is there, each is clean (no clipping, no
// step at either end or at the loop's wrap) and the sound objects get them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/audio/SoundObjects.h"
#include "content/audio/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/SFXFlies.h"
#include "game/ui/SFXManager.h"

using content::Sounds;

TEST(Sounds, EveryClipIsCleanAndEndsOrWrapsWithoutAStep) {
    ASSERT_EQ(Sounds::Names().size(), 24u);
    for (std::string_view name : Sounds::Names()) {
        SCOPED_TRACE(std::string(name));
        engine::AudioClipPtr c = Sounds::Get(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        const bool isStep = name.starts_with("footstep");
        EXPECT_EQ(c->sampleRate, isStep ? 226154 : 44100) << "footsteps are labelled for the joystick's pitch";
        EXPECT_GT(c->length(), 0.015f);
        EXPECT_LE(c->length(), 2.5f);
        float peak = 0.0f, step = 0.0f;
        for (size_t i = 0; i < c->frames(); ++i) {
            peak = std::max(peak, std::fabs(c->samples[i]));
            if (i) step = std::max(step, std::fabs(c->samples[i] - c->samples[i - 1]));
        }
        EXPECT_LE(peak, 0.7f) << "headroom for several sounds at once";
        EXPECT_GE(peak, 0.05f) << "not silent";
        if (Sounds::IsLoop(name)) {
            EXPECT_LE(std::fabs(c->samples.back() - c->samples.front()), step)
                << "the wrap is no bigger than any step inside";
        } else if (name == "vacuum_start") {
            EXPECT_LT(std::fabs(c->samples.front()), 1e-3f);
            const auto& loop = Sounds::Get("vacuum_loop")->samples;
            EXPECT_LE(std::fabs(loop.front() - c->samples.back()), step) << "the start runs on into the loop";
        } else {
            EXPECT_LT(std::fabs(c->samples.front()), 1e-3f);
            EXPECT_LT(std::fabs(c->samples.back()), 1e-3f);
        }
    }
}

TEST(Sounds, ClipsAreMadeOnceAndUnknownNamesAreNull) {
    EXPECT_EQ(Sounds::Get("coin"), Sounds::Get("coin"));
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(Sounds::Get("trumpet"), nullptr);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines.size(), 1u);
    auto steps = Sounds::Footsteps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(std::set<engine::AudioClipPtr>(steps.begin(), steps.end()).size(), 4u);
}

TEST(SoundObjects, ManagerGetsItsThreeSourcesAndEveryClip) {
    engine::AudioSystem::SetHeadless(true);
    engine::World world;
    engine::GameObject& obj = content::MakeSFXManager(world.CreateGameObject("SFXManager"));
    auto sources = obj.GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    auto* m = obj.GetComponent<game::SFXManager>();
    ASSERT_EQ(game::SFXManager::Instance, m);
    for (const engine::AudioClipPtr* clip :
         {&m->SFXMonedasRecolectar, &m->SFXContadorDesbloquear, &m->SFXDesbloquear, &m->SFXButton, &m->SFXUpgrade,
          &m->SFXClose, &m->SFXPopup, &m->SFXSpecial, &m->SFXDescargarBasura, &m->SFXItemsSpecial,
          &m->SFXSpecialGarbage, &m->SFXGarbage, &m->SFXAreaFound})
        EXPECT_NE(*clip, nullptr);
    EXPECT_EQ(m->SFXDescargarBasura, Sounds::Get("unloading"));
    EXPECT_EQ(m->SFXContadorDesbloquear, Sounds::Get("unlock_counter"));

    engine::GameObject& flies = content::MakeFlies(world.CreateGameObject("flies"));
    auto* f = flies.GetComponent<game::SFXFlies>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->audioSource.Get(), flies.GetComponent<engine::AudioSource>());
    EXPECT_TRUE(f->audioSource->loop);

    auto vacuum = content::AddVacuumSources(world.CreateGameObject("vacuum")).GetComponents<engine::AudioSource>();
    ASSERT_EQ(vacuum.size(), 3u);
    EXPECT_EQ(vacuum[1]->clip, Sounds::Get("vacuum_loop"));
    EXPECT_TRUE(vacuum[1]->loop);
    EXPECT_FALSE(vacuum[0]->loop || vacuum[2]->loop);
}

namespace {

// A second-order filter section (low- or high-pass, Butterworth).
struct Filter {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Filter(double f, double rate, bool high) {
        double w = 6.283185307179586 * f / rate, c = std::cos(w), al = std::sin(w) / (2.0 * 0.7071), a0 = 1 + al;
        double k = high ? (1 + c) : (1 - c);
        b0 = k / 2 / a0;
        b1 = (high ? -k : k) / a0;
        b2 = k / 2 / a0;
        a1 = -2 * c / a0;
        a2 = (1 - al) / a0;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};
double Energy(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += static_cast<double>(v) * v;
    return e;
}
std::vector<float> Filtered(const std::vector<float>& s, double f, bool high, double rate = 44100) {
    Filter a(f, rate, high), b(f, rate, high);  // two sections: 24 dB an octave
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(b(a(s[i])));
    return out;
}
// What a phone speaker plays: little below 300 Hz.
std::vector<float> OnAPhone(const std::vector<float>& s) { return Filtered(s, 300.0, true); }

// Mean power of the loud part of a sound: its 10 ms blocks within 20 dB of the loudest.
double SoundingDb(const std::vector<float>& s) {
    std::vector<double> blocks;
    for (size_t i = 0; i + 441 <= s.size(); i += 441) {
        double e = 0;
        for (size_t k = i; k < i + 441; ++k) e += static_cast<double>(s[k]) * s[k];
        blocks.push_back(e / 441);
    }
    double top = 0, sum = 0;
    int n = 0;
    for (double b : blocks) top = std::max(top, b);
    for (double b : blocks)
        if (b >= top * 0.01) sum += b, ++n;
    return n ? 10.0 * std::log10(sum / n) : -200.0;
}

// One clip played through the mixer on the silent backend, as the game plays it.
std::vector<float> Render(engine::AudioClipPtr clip, float pitch, float volume, float seconds, bool loop = false) {
    engine::AudioSystem::SetHeadless(true);
    engine::World world;
    auto* silent = dynamic_cast<engine::SilentBackend*>(&world.GetSystem<engine::AudioSystem>().backend());
    silent->SetCapture(true);
    auto& src = world.CreateGameObject("speaker").AddComponent<engine::AudioSource>();
    src.pitch = pitch;
    src.volume = volume;
    src.clip = clip;
    src.loop = loop;
    src.Play();
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) world.Step(0.01f);
    return silent->captured();
}

}  // namespace

// Each clip at the loudness of its kind (or as loud as its peak allows), and
// little of it below 200 Hz, where a phone speaker plays nothing.
TEST(Sounds, LoudnessByKindAndEnergyWhereAPhoneCanPlayIt) {
    struct Kind {
        std::vector<std::string_view> names;
        float lufs;
    };
    const Kind kinds[] = {
        {{"button", "close", "popup"}, -21.0f},
        {{"coin", "trash", "special_trash", "store_items", "coin_burst", "coin_land"}, -19.0f},
        {{"upgrade", "area_found", "special", "unlock"}, -16.0f},
        {{"unloading", "unlock_counter", "shredder", "vacuum_loop", "vacuum_stop"}, -22.0f},
        {{"flies"}, -30.0f},
    };
    for (const Kind& k : kinds)
        for (std::string_view name : k.names) {
            SCOPED_TRACE(std::string(name));
            const auto& s = Sounds::Get(name)->samples;
            float peak = 0.0f;
            for (float v : s) peak = std::max(peak, std::fabs(v));
            float lufs = Sounds::Loudness(s, 44100);
            if (peak < 0.69f)
                EXPECT_NEAR(lufs, k.lufs, 0.5f);
            else
                EXPECT_LT(lufs, k.lufs + 0.5f);
            EXPECT_GT(lufs, k.lufs - 3.0f) << "held down by its peak far below its kind";
        }
    for (std::string_view name : Sounds::Names()) {
        SCOPED_TRACE(std::string(name));
        // Footsteps are heard at one sample a sample: their content is at 44.1 kHz.
        const auto& s = Sounds::Get(name)->samples;
        double low = Energy(Filtered(s, 200.0, false));
        EXPECT_LT(low / Energy(s), 0.25) << "most of it below 200 Hz";
    }
}

// A footstep as the joystick plays it (pitch about 0.2) keeps its whole
// band, a body at 150-250 Hz and a scuff at 2-6 kHz, and on a phone's
// speaker sounds within a few dB of the vacuum it walks with.
TEST(Sounds, FootstepsAreHeardOnAPhoneBesideTheVacuum) {
    // At the joystick source's volume.
    const std::vector<float> step = Render(Sounds::Get("footstep_0"), 0.195f, 0.6f, 0.3f);
    ;
    const std::vector<float> hum = Render(Sounds::Get("vacuum_loop"), 1.0f, 0.8f, 1.0f, true);
    const double total = Energy(step);
    ASSERT_GT(total, 0.0);
    const double scuff = Energy(Filtered(Filtered(step, 2000.0, true), 6000.0, false));
    const double body = Energy(Filtered(Filtered(step, 150.0, true), 250.0, false));
    EXPECT_GT(scuff / total, 0.2) << "no scuff at 2-6 kHz";
    EXPECT_GT(body / total, 0.04) << "no body at 150-250 Hz";
    const double gap = SoundingDb(OnAPhone(hum)) - SoundingDb(OnAPhone(step));
    EXPECT_LT(gap, 6.0) << "a footstep is " << gap << " dB under the vacuum on a phone";
}

// Coins at the guard's fastest rate, one every 0.05 s for a second: the pile
// keeps under full scale before the limiter, so the limiter never has to bite.
TEST(Sounds, ARunOfCoinsStaysUnderFullScale) {
    engine::AudioSystem::SetHeadless(true);
    engine::World world;
    auto& audio = world.GetSystem<engine::AudioSystem>();
    dynamic_cast<engine::SilentBackend*>(&audio.backend())->SetCapture(true);
    auto& src = world.CreateGameObject("speaker").AddComponent<engine::AudioSource>();
    for (int i = 0; i < 60; ++i) {
        if (i % 3 == 0) src.PlayOneShot(Sounds::Get("coin"));
        world.Step(1.0f / 60.0f);
    }
    EXPECT_LT(audio.PeakBeforeLimiter(), 0.891f)
        << "the mix reaches " << 20 * std::log10(audio.PeakBeforeLimiter()) << " dBFS";
}

// The flies are loud by the trash and silent across town.
TEST(Sounds, FliesFadeWithDistanceFromTheTrash) {
    EXPECT_FLOAT_EQ(content::FliesNearTrash::Falloff(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(content::FliesNearTrash::Falloff(content::FliesNearTrash::kFar + 1.0f), 0.0f);
    float last = 1.0f;
    for (float d = content::FliesNearTrash::kNear; d <= content::FliesNearTrash::kFar; d += 1.0f) {
        float f = content::FliesNearTrash::Falloff(d);
        EXPECT_LE(f, last) << d << " m";
        last = f;
    }
    EXPECT_LT(content::FliesNearTrash::Falloff(10.0f), 0.3f);
}

namespace {

// The shape of a figure as an ear follows it, 30 ms at a time over its first
// 0.6 s: where its brightness moves (the log-frequency centroid, in octaves
// from the figure's own mean, so a transposed copy has the same shape) and
// how its loudness swells and dies (dB from its loudest, scaled to 1 per
// 20 dB).
struct Contour {
    std::vector<double> pitch, level;
};

// `speed` above 1 reads a copy played faster with shorter windows, so it
// lines up with the original in time.
Contour ContourOf(const std::vector<float>& s, double speed = 1.0) {
    const size_t kWindow = static_cast<size_t>(1323.0 / speed);  // 30 ms
    constexpr int kWindows = 20;
    std::vector<double> freqs;
    for (double f = 200.0; f < 12000.0; f *= std::pow(2.0, 1.0 / 6.0)) freqs.push_back(f);
    Contour c;
    std::vector<double> energy;
    for (int w = 0; w < kWindows; ++w) {
        double sum = 0.0, weighted = 0.0;
        for (double f : freqs) {
            // One Goertzel bin per sixth of an octave.
            const double k = 2.0 * std::cos(2.0 * M_PI * f / 44100.0);
            double a = 0.0, b = 0.0;
            for (size_t i = w * kWindow; i < (w + 1) * kWindow; ++i) {
                const double x = i < s.size() ? s[i] : 0.0;
                const double n = x + k * a - b;
                b = a;
                a = n;
            }
            const double e = a * a + b * b - k * a * b;
            sum += e;
            weighted += e * std::log2(f);
        }
        energy.push_back(sum);
        c.pitch.push_back(sum > 0.0 ? weighted / sum : 0.0);
    }
    const double top = *std::max_element(energy.begin(), energy.end());
    double mean = 0.0;
    int sounding = 0;
    for (int w = 0; w < kWindows; ++w)
        if (energy[w] > top * 1e-3) mean += c.pitch[w], ++sounding;
    mean /= std::max(sounding, 1);
    for (int w = 0; w < kWindows; ++w) {
        // A quiet window has no pitch of its own: it sits at the mean.
        c.pitch[w] = energy[w] > top * 1e-3 ? c.pitch[w] - mean : 0.0;
        c.level.push_back(std::max(10.0 * std::log10(std::max(energy[w], 1e-30) / top), -40.0) / 20.0);
    }
    return c;
}

double Distance(const Contour& a, const Contour& b) {
    double d = 0.0;
    for (size_t i = 0; i < a.pitch.size(); ++i)
        d += (a.pitch[i] - b.pitch[i]) * (a.pitch[i] - b.pitch[i]) +
             (a.level[i] - b.level[i]) * (a.level[i] - b.level[i]);
    return std::sqrt(d / static_cast<double>(a.pitch.size()));
}

}  // namespace

// The four rewards (an upgrade, an area found, a special offer, an unlock)
// are told apart by ear: as played through the mixer, no two move alike,
// while one figure played a tone higher (as a transposed copy of one tune
// would be) still counts as the same shape.
TEST(Sounds, TheFourRewardsEachHaveTheirOwnShape) {
    const char* rewards[] = {"upgrade", "area_found", "special", "unlock"};
    std::vector<Contour> shapes;
    for (const char* name : rewards) shapes.push_back(ContourOf(Render(Sounds::Get(name), 1.0f, 1.0f, 0.7f)));
    const double kAlike = 0.4;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Contour higher = ContourOf(Render(Sounds::Get(rewards[i]), 1.12f, 1.0f, 0.7f), 1.12);
        EXPECT_LT(Distance(shapes[i], higher), kAlike) << rewards[i] << " a tone higher is the same figure";
        for (size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_GT(Distance(shapes[i], shapes[j]), kAlike) << rewards[i] << " and " << rewards[j] << " sound alike";
    }
}
