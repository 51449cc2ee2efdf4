// The mixer heard through the silent backend: what sums, how fast play heads
// move, when voices end, and that starts and stops never jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Feeds clips computed sample by sample through audio sources in a stepped World, then inspects
// the samples the silent backend captured. Constant clips turn the output into a direct reading of
// summed volume, rising ones reveal the play head's position, and sines expose joins and
// distortion. Capture has to be on before the world steps, and output positions lag the play head
// by the limiter's look-ahead. Several tests clear the capture midway so that index zero is the
// moment of interest.
AudioClipPtr MakeClip(size_t frames, std::function<float(size_t)> sample, int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) c->samples[i] = sample(i);
    return c;
}

// The frame count is truncated, so 0.2037 s gives 8983 frames.
AudioClipPtr Constant(float value, float seconds) {
    return MakeClip(static_cast<size_t>(seconds * 44100), [=](size_t) { return value; });
}

// The limiter looks this many frames ahead: what is heard comes that much later.
size_t Lead() { return static_cast<size_t>(AudioSystem::kLimiterLookAhead * 44100); }

// Each sample is compared with the one before it, so the scan starts no earlier than index 1. The
// end is clamped to the data, and an empty range gives 0.
float MaxJump(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0.0f;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

struct AudioTest : ::testing::Test {
    AudioTest() {
        // Headless mode is set before the audio system is asked for its backend, since the cast
        // below expects the silent one and its result is used without a check.
        AudioSystem::SetHeadless(true);
        silent = dynamic_cast<SilentBackend*>(&world.GetSystem<AudioSystem>().backend());
        silent->SetCapture(true);
    }
    AudioSource& Source(float volume = 1.0f) {
        auto& s = world.CreateGameObject("speaker").AddComponent<AudioSource>();
        s.volume = volume;
        return s;
    }
    void Run(float seconds) {
        // Rounding matters because 0.29 / 0.01 may fall just under 29 in floats. A step of 0.01 s
        // yields 441 frames at 44100 Hz.
        int steps = static_cast<int>(std::lround(seconds / 0.01f));
        for (int i = 0; i < steps; ++i) world.Step(0.01f);
    }
    const std::vector<float>& heard() const { return silent->captured(); }

    World world;
    SilentBackend* silent = nullptr;
};

}  // namespace

TEST_F(AudioTest, TwoSourcesSumWithTheirVolumesAndRampIn) {
    AudioSource& a = Source(1.0f);
    AudioSource& b = Source(0.5f);
    // Past the ramp the output is 1.0 * 0.2 + 0.5 * 0.4 = 0.4.
    a.clip = Constant(0.2f, 1.0f);
    b.clip = Constant(0.4f, 1.0f);
    a.Play();
    b.Play();
    Run(0.1f);
    ASSERT_EQ(heard().size(), 4410u) << "a frame's unscaled step decides how much is mixed";
    EXPECT_LT(std::fabs(heard()[0]), 0.01f) << "a start ramps in instead of jumping";
    EXPECT_NEAR(heard()[1000], 0.4f, 1e-5f);
    EXPECT_NEAR(heard()[4000], 0.4f, 1e-5f);
    EXPECT_LE(MaxJump(heard(), 0, 4410), 0.01f);
}

TEST_F(AudioTest, PitchTwoPlaysTwiceAsFast) {
    AudioSource& s = Source();
    // The clip's value at time t is 0.5 * t, so a captured sample tells where the play head was.
    s.clip = MakeClip(44100, [](size_t i) { return 0.5f * static_cast<float>(i) / 44100.0f; });
    s.pitch = 2.0f;
    s.Play();
    Run(0.2f);
    EXPECT_NEAR(s.time(), 0.4f, 1e-3f);
    EXPECT_NEAR(heard()[4410 + Lead()], 0.5f * 0.2f, 1e-4f) << "0.1 s in, the head is at 0.2 s of the clip";
    // At 0.49 s the head is at 0.98 s of the clip and still playing; two more steps take it past
    // the end.
    Run(0.29f);
    EXPECT_TRUE(s.isPlaying());
    Run(0.02f);
    EXPECT_FALSE(s.isPlaying()) << "a one-second clip at pitch 2 lasts half a second";
}

TEST_F(AudioTest, ClipsOfAnotherRateAreResampled) {
    AudioSource& s = Source();
    s.clip = MakeClip(
        22050, [](size_t i) { return 0.5f * static_cast<float>(i) / 22050.0f; }, 22050);
    EXPECT_FLOAT_EQ(s.clip->length(), 1.0f);
    s.Play();
    Run(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    ASSERT_EQ(heard().size(), 22050u);
    // Output frame 11025 is 0.25 s, where the clip holds 0.125. Ignoring the clip's own rate would
    // run it at double speed and give 0.25.
    EXPECT_NEAR(heard()[11025 + Lead()], 0.125f, 1e-4f);
}

TEST_F(AudioTest, LoopWrapsAndPlainClipEnds) {
    AudioSource& looped = Source();
    AudioSource& once = Source();
    // Ten whole cycles fit the 4410 frames, so the last sample leads smoothly into the first.
    looped.clip = once.clip =
        MakeClip(4410, [](size_t i) { return 0.3f * std::sin(6.2831853f * 10.0f * i / 4410.0f); });
    looped.loop = true;
    looped.Play();
    once.Play();
    Run(1.05f);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    // After 1.05 s a 0.1 s clip has wrapped ten times and is 0.05 s into the next pass. The jump
    // check that follows starts at frame 8820, well after the plain clip has ended, and its bound
    // is the sine's steepest step, about 0.0043.
    EXPECT_NEAR(looped.time(), 0.05f, 1e-3f);
    // The wrap joins the clip's end to its start without a jump.
    EXPECT_LE(MaxJump(heard(), 4410 * 2, 4410 * 9), 0.3f * 6.2831853f * 10.0f / 4410.0f + 1e-4f);
}

TEST_F(AudioTest, OneShotsOverlapAndEnd) {
    AudioSource& s = Source(0.5f);
    // The two shots use separate clip objects, so the merging of same-frame starts of one clip
    // does not apply. Their sum is 0.4 * 0.5 * (1 + 0.5) = 0.3.
    s.PlayOneShot(Constant(0.4f, 0.1f), 1.0f);
    s.PlayOneShot(Constant(0.4f, 0.1f), 0.5f);
    EXPECT_EQ(world.GetSystem<AudioSystem>().PlayingClips(s).size(), 2u);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f) << "one-shots have no play head of their own";
    Run(0.05f);
    EXPECT_NEAR(heard().back(), 0.4f * 0.5f * 1.5f, 1e-5f);
    Run(0.06f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(world.GetSystem<AudioSystem>().VoiceCount(), 0u);
}

TEST_F(AudioTest, PlayRestartsWithoutEndingOneShots) {
    AudioSource& s = Source();
    s.clip = Constant(0.1f, 1.0f);
    s.Play();
    s.PlayOneShot(Constant(0.1f, 1.0f));
    Run(0.3f);
    s.Play();
    EXPECT_NEAR(s.time(), 0.0f, 1e-6f);
    // The two counted are the new Play voice and the one-shot; the replaced voice is fading and no
    // longer counts.
    EXPECT_EQ(world.GetSystem<AudioSystem>().PlayingClips(s).size(), 2u);
    Run(0.1f);
    EXPECT_NEAR(heard().back(), 0.2f, 1e-5f) << "the old Play voice faded out under the new one";
}

// Every way a sound can be cut short: it stops counting at once and its tail
// slides to silence within the ramp.
TEST_F(AudioTest, StopDisableAndDestroyEndAtOnceAndFadeOut) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> cut;
    };
    const Case cases[] = {
        {"Stop", [](AudioSource& s) { s.Stop(); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"destroy", [this](AudioSource& s) { world.Destroy(&s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = Source();
        s.clip = Constant(0.5f, 1.0f);
        s.loop = true;
        s.Play();
        s.PlayOneShot(Constant(0.3f, 1.0f));
        Run(0.1f);
        // Clearing here makes index 0 the first sample after the cut.
        silent->ClearCaptured();
        // The destroy row takes the source away, so after the cut the code goes through this
        // reference and tests it, leaving the plain one alone.
        Ref<AudioSource> ref(&s);
        c.cut(s);
        if (ref) { EXPECT_FALSE(ref->isPlaying()); }
        Run(0.02f);
        ASSERT_EQ(heard().size(), 882u);
        EXPECT_GT(heard()[0], 0.7f) << "the tail starts where the sound was";
        // Before the cut the sum is 0.5 + 0.3 = 0.8, so a straight fade over the ramp moves by at
        // most 0.8 divided by the ramp's frames per sample.
        EXPECT_LE(MaxJump(heard(), 0, heard().size()), 0.8f / (AudioSystem::kRampSeconds * 44100) + 1e-4f);
        EXPECT_EQ(heard().back(), 0.0f);
        EXPECT_EQ(world.GetSystem<AudioSystem>().VoiceCount(), 0u);
        // Sources that survived the cut are removed so that the next row starts with its own
        // source alone.
        if (ref) world.Destroy(&ref->gameObject());
    }
}

TEST_F(AudioTest, SoundKeepsPlayingWhileTimeIsPaused) {
    AudioSource& s = Source();
    s.clip = Constant(0.1f, 0.2f);
    s.Play();
    // The scale is static and shared by later tests, so it is put back at the end. Audio must
    // advance on unscaled time meanwhile.
    Time::timeScale = 0.0f;
    Run(0.1f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    Run(0.11f);
    EXPECT_FALSE(s.isPlaying());
    Time::timeScale = 1.0f;
}

TEST_F(AudioTest, SumIsLimitedToFullScale) {
    for (int i = 0; i < 4; ++i) {
        AudioSource& s = Source();
        // Four sources at 0.9 add up to 3.6. The lower bound on the peak below also rules out a
        // limiter that turns the sum down too far.
        s.clip = Constant(0.9f, 0.2f);
        s.Play();
    }
    Run(0.1f);
    float peak = 0.0f;
    for (float v : heard()) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, AudioSystem::kLimiterCeiling * 0.97f);
}

namespace {
// Level of `freq` in s[from, to), by correlation with a sine and a cosine.
double Level(const std::vector<float>& s, size_t from, size_t to, double freq) {
    // Correlating with both a cosine and a sine makes the result independent of the tone's phase.
    // Over whole cycles a tone of amplitude A sums to A * N / 2 for N frames, hence the factor 2 /
    // N at the end.
    double c = 0, q = 0;
    for (size_t i = from; i < to; ++i) {
        double w = 6.283185307179586 * freq * static_cast<double>(i) / 44100.0;
        c += s[i] * std::cos(w);
        q += s[i] * std::sin(w);
    }
    return 2.0 * std::sqrt(c * c + q * q) / static_cast<double>(to - from);
}
}  // namespace

// Two loud tones together run 4 dB over full scale: the limiter turns the sum
// down as a whole instead of bending its peaks, so no overtones appear.
TEST_F(AudioTest, LimiterTurnsDownInsteadOfDistorting) {
    for (int i = 0; i < 2; ++i) {
        AudioSource& s = Source();
        s.clip = MakeClip(44100, [](size_t n) { return 0.8f * std::sin(6.283185307f * 1000.0f * n / 44100.0f); });
        s.loop = true;
        s.Play();
    }
    Run(0.5f);
    float peak = 0.0f;
    for (float v : heard()) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, AudioSystem::kLimiterCeiling + 0.01f);
    // Measuring from 0.2 s to 0.5 s skips the start. Those 13230 frames hold exactly 300 cycles of
    // 1000 Hz and 900 of 3000 Hz, so neither tone leaks into the other's reading.
    const double fundamental = Level(heard(), 8820, 22050, 1000.0);
    const double third = Level(heard(), 8820, 22050, 3000.0);
    EXPECT_GT(fundamental, 0.8);
    EXPECT_LT(20.0 * std::log10(third / fundamental), -50.0) << "the limiter adds overtones";
}

// A pile of one clip: at most four copies sound at once, and a clip asked
// for twice in one frame on one source starts once.
TEST_F(AudioTest, CopiesOfOneClipAreCappedAndSameFrameStartsMerge) {
    AudioSource& s = Source();
    auto ding = Constant(0.1f, 0.5f);
    // Ten starts 10 ms apart of a half-second clip would all still be sounding, so the count shows
    // the cap at work. The step between them keeps the same-frame merge out of it.
    for (int i = 0; i < 10; ++i) {
        s.PlayOneShot(ding);
        world.Step(0.01f);
    }
    EXPECT_EQ(world.GetSystem<AudioSystem>().PlayingClips(s).size(),
              static_cast<size_t>(AudioSystem::kMaxCopiesOfOneClip));
    // Longer than the clip, so the earlier copies are over before the merge is tested.
    Run(0.6f);
    silent->ClearCaptured();
    s.PlayOneShot(ding);
    s.PlayOneShot(ding);
    EXPECT_EQ(world.GetSystem<AudioSystem>().PlayingClips(s).size(), 1u);
    Run(0.1f);
    EXPECT_NEAR(heard().back(), 0.1f, 1e-4f) << "one copy loud, not two";
}

// An intro runs into its loop on the very next sample: no dip at the join,
// and the game's Play of the loop a frame later leaves it sounding.
TEST_F(AudioTest, IntroJoinsItsFollowOnWithoutAGap) {
    AudioSource& intro = Source();
    AudioSource& loop = Source();
    // That is 8983 frames, and 20 steps cover 8820, so the clip ends 163 frames into the next step
    // and the loop has to begin inside that step.
    intro.clip = Constant(0.3f, 0.2037f);  // ends mid-frame
    loop.clip = Constant(0.3f, 1.0f);
    loop.loop = true;
    intro.followedBy = &loop;
    intro.Play();
    bool played = false;
    for (int i = 0; i < 40; ++i) {
        world.Step(0.01f);
        if (!played && !intro.isPlaying()) {
            EXPECT_TRUE(loop.isPlaying());
            loop.Play();  // the game starts its loop when it sees the intro done
            played = true;
        }
    }
    ASSERT_TRUE(played);
    const size_t lead = Lead();
    float lowest = 1.0f;
    // The first 1000 frames are skipped for the look-ahead and the opening ramp. Both clips hold
    // 0.3, so a lower sample after that can only come from the join.
    for (size_t i = 1000; i < heard().size(); ++i) lowest = std::min(lowest, heard()[i]);
    EXPECT_GT(lowest, 0.299f) << "a gap at the join";
    EXPECT_LE(MaxJump(heard(), lead + 400, heard().size()), 1e-4f);
}

TEST_F(AudioTest, PlayHeadsMoveTheSameWhetherOrNotAnyoneListens) {
    auto clip = Constant(0.1f, 0.5f);
    AudioSource& s = Source();
    s.clip = clip;
    s.pitch = 1.37f;
    s.Play();
    Run(0.2f);
    // After 0.2 s the head should be near 0.274 s. After 0.4 s it would be at 0.548 s, beyond the
    // clip's end.
    const float heardTime = s.time();
    Run(0.2f);
    const bool heardPlaying = s.isPlaying();

    World unheard;  // a fresh world whose silent backend keeps nothing
    auto& u = unheard.CreateGameObject("speaker").AddComponent<AudioSource>();
    u.clip = clip;
    u.pitch = 1.37f;
    u.Play();
    for (int i = 0; i < 20; ++i) unheard.Step(0.01f);
    // Compared exactly: the same steps must give the same float whether or not samples are
    // captured.
    EXPECT_EQ(u.time(), heardTime);
    for (int i = 0; i < 20; ++i) unheard.Step(0.01f);
    EXPECT_EQ(u.isPlaying(), heardPlaying);
    EXPECT_FALSE(heardPlaying) << "0.5 s at pitch 1.37 is over after 0.4 s";
    // Makes the fixture's world current again, since it outlives the local one.
    world.MakeCurrent();
}

TEST(AudioClip, LengthIsFramesOverRate) {
    struct Case {
        size_t frames;
        int rate;
        float seconds;
    };
    // The last two rows are the edges: no frames gives 0, and a rate of 0 must also give 0 instead
    // of a division by zero.
    for (Case c : {Case{44100, 44100, 1.0f}, Case{11025, 44100, 0.25f}, Case{8000, 16000, 0.5f}, Case{0, 44100, 0.0f},
                   Case{100, 0, 0.0f}}) {
        AudioClip clip;
        clip.sampleRate = c.rate;
        clip.samples.resize(c.frames);
        EXPECT_FLOAT_EQ(clip.length(), c.seconds) << c.frames << " frames at " << c.rate;
    }
}
