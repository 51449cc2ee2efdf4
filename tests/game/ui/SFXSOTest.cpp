// The sound asset: which clip each play takes, the random volume and pitch,
// and the object it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/ui/SFXSO.h"

using namespace engine;
using game::SFXSO;
using game::SoundClipPlayOrder;

namespace {

// The asset has three distinct clips of equal length, so only their position tells them apart. The
// generator is seeded anew for each test, which makes the random plays the same on every run.
struct SFXSOTest : ::testing::Test {
    SFXSOTest() {
        AudioSystem::SetHeadless(true);
        Random::InitState(1234);
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<AudioClip>();
            c->name = "clip" + std::to_string(i);
            c->samples.assign(22050, 0.1f);  // half a second
            asset.clips.push_back(c);
        }
        asset.name = "SFXGarbageCollect";
    }
    // Compares pointers; -1 stands for null or a clip that is not in the asset.
    int IndexOf(const AudioClipPtr& c) const {
        for (size_t i = 0; i < asset.clips.size(); ++i)
            if (asset.clips[i] == c) return static_cast<int>(i);
        return -1;
    }
    World world;
    SFXSO asset;
};

}  // namespace

TEST_F(SFXSOTest, PlayOrderTakesTheClipBeforeMovingOn) {
    struct Case {
        SoundClipPlayOrder order;
        std::vector<int> expected;
    };
    // The clip at playIndex is taken first and the index moves afterwards, so both orders begin
    // with clip 0. Going backwards from 0 wraps to the last clip, giving 0, 2, 1.
    for (const Case& c :
         {Case{SoundClipPlayOrder::in_order, {0, 1, 2, 0, 1}}, Case{SoundClipPlayOrder::reverse, {0, 2, 1, 0, 2}}}) {
        asset.playOrder = c.order;
        asset.playIndex = 0;
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(IndexOf(asset.GetAudioClip()));
        EXPECT_EQ(got, c.expected) << game::ToString(c.order);
    }
    // Random: a fresh asset starts with clip 0 and each draw is heard one play later.
    asset.playOrder = SoundClipPlayOrder::random;
    asset.playIndex = 0;
    Random::InitState(99);
    // The same seed is used twice, first to note the draws and then to let the asset make them.
    // They match only if the asset draws once per play from the same range. The sixth draw is not
    // compared, as it would be heard on a seventh play.
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(Random::Range(0, 3));
    Random::InitState(99);
    EXPECT_EQ(IndexOf(asset.GetAudioClip()), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IndexOf(asset.GetAudioClip()), draws[i]);
    // A stored index past the end plays the first clip.
    asset.playOrder = SoundClipPlayOrder::in_order;
    // Not wrapped: 7 modulo 3 would give clip 1, but clip 0 is expected.
    asset.playIndex = 7;
    EXPECT_EQ(IndexOf(asset.GetAudioClip()), 0);
}

TEST_F(SFXSOTest, SemitonePitchIsAWholeStepFromTheLowerEndUpToButNotTheUpper) {
    asset.useSemitones = true;
    asset.semitones = {-2, 2};
    const float unit = SFXSO::SEMITONES_TO_PITCH_CONVERSION_UNIT;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        AudioSource* s = asset.Play();
        ASSERT_NE(s, nullptr);
        // Turns the pitch back into a step count by taking its logarithm to the base of one
        // semitone. The check after it fails if the pitch lay between two whole steps.
        int k = static_cast<int>(std::lround(std::log(s->pitch) / std::log(unit)));
        EXPECT_FLOAT_EQ(s->pitch, std::pow(unit, static_cast<float>(k)));
        seen.insert(k);
    }
    // The range -2 to 2 yields four steps, since the upper end is left out. With equal ends that
    // rule would leave nothing to draw, hence the separate check below.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    asset.semitones = {3, 3};
    EXPECT_FLOAT_EQ(asset.Play()->pitch, std::pow(unit, 3.0f)) << "equal ends give the lower end";
}

TEST_F(SFXSOTest, VolumeAndFreePitchComeFromTheirRanges) {
    asset.volume = {0.2f, 0.8f};
    asset.pitch = {0.9f, 1.1f};
    // Each start value lies outside its range on the far side, so the first play replaces all
    // four.
    float vLo = 1, vHi = 0, pLo = 2, pHi = 0;
    for (int i = 0; i < 300; ++i) {
        AudioSource* s = asset.Play();
        vLo = std::min(vLo, s->volume), vHi = std::max(vHi, s->volume);
        pLo = std::min(pLo, s->pitch), pHi = std::max(pHi, s->pitch);
    }
    EXPECT_GE(vLo, 0.2f);
    EXPECT_LE(vHi, 0.8f);
    // Staying inside the range would also hold for a constant, so 300 plays must come within 0.05
    // of both ends.
    EXPECT_LT(vLo, 0.25f);
    EXPECT_GT(vHi, 0.75f);
    EXPECT_GE(pLo, 0.9f);
    EXPECT_LE(pHi, 1.1f);
}

TEST_F(SFXSOTest, PlayUsesANewSoundObjectAndDestroysItWhenTheClipHasPlayedOut) {
    // Equal ends fix the pitch at 2, so the half-second clip plays out in 0.25 s.
    asset.pitch = {2.0f, 2.0f};
    AudioSource* s = asset.Play();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "Sound");
    EXPECT_TRUE(s->isPlaying());
    Ref<GameObject> obj(&s->gameObject());
    // 0.2 s, so the clip still sounds; the six steps after it make 0.26 s, just past its end.
    for (int i = 0; i < 20; ++i) world.Step(0.01f);
    EXPECT_TRUE(obj) << "half a second at pitch 2 lasts a quarter";
    for (int i = 0; i < 6; ++i) world.Step(0.01f);
    EXPECT_FALSE(obj);

    // The caller's own source goes the same way.
    GameObject& mine = world.CreateGameObject("mine");
    auto& source = mine.AddComponent<AudioSource>();
    // A source handed to Play is given up: its whole object is destroyed when the clip ends, so
    // the test keeps a Ref to ask about it.
    Ref<GameObject> mineRef(&mine);
    EXPECT_EQ(asset.Play(&source), &source);
    for (int i = 0; i < 26; ++i) world.Step(0.01f);
    EXPECT_FALSE(mineRef);
}

TEST_F(SFXSOTest, WithoutClipsItSaysSoAndPlaysNothing) {
    asset.clips.clear();
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    // Taken before the play to show that no silent sound object is left in the world.
    size_t before = world.ObjectCount();
    EXPECT_EQ(asset.Play(), nullptr);
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{"Missing sound clips for SFXGarbageCollect"}));
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(asset.GetAudioClip(), nullptr);
}

TEST_F(SFXSOTest, SyncKeepsPitchAndSemitonesInStep) {
    const float unit = SFXSO::SEMITONES_TO_PITCH_CONVERSION_UNIT;
    asset.useSemitones = true;
    asset.semitones = {-3, 5};
    // With useSemitones on, the semitones are the source and the pitch is worked out from them;
    // with it off, the direction turns round.
    asset.SyncPitchAndSemitones();
    EXPECT_FLOAT_EQ(asset.pitch.x, std::pow(unit, -3.0f));
    EXPECT_FLOAT_EQ(asset.pitch.y, std::pow(unit, 5.0f));

    asset.useSemitones = false;
    struct Case {
        float pitch;
        int semitones;
    };
    // Rounded to the nearest step, twelve to a doubling: 0.9 is about -1.82 steps and becomes -2,
    // 1.03 is about 0.51 and becomes 1. A pitch of 0 has no logarithm and must give 0.
    for (Case c : {Case{1.0f, 0}, Case{0.9f, -2}, Case{1.12f, 2}, Case{2.0f, 12}, Case{0.5f, -12}, Case{1.03f, 1},
                   Case{0.0f, 0}}) {
        asset.pitch = {c.pitch, c.pitch};
        asset.SyncPitchAndSemitones();
        EXPECT_EQ(asset.semitones.x, c.semitones) << c.pitch;
        EXPECT_EQ(asset.semitones.y, c.semitones) << c.pitch;
    }
}
