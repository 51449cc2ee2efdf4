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
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_GT(c->length(), 0.015f);
        EXPECT_LE(c->length(), 2.5f);
        float peak = 0.0f, step = 0.0f;
        for (size_t i = 0; i < c->frames(); ++i) {
            peak = std::max(peak, std::fabs(c->samples[i]));
            if (i) step = std::max(step, std::fabs(c->samples[i] - c->samples[i - 1]));
        }
        EXPECT_LE(peak, 0.7f) << "headroom for several sounds at once";
        EXPECT_GE(peak, 0.1f) << "not silent";
        if (Sounds::IsLoop(name)) {
            EXPECT_LE(std::fabs(c->samples.back() - c->samples.front()), step) << "the wrap is no bigger than any step inside";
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
    for (const engine::AudioClipPtr* clip : {&m->SFXMonedasRecolectar, &m->SFXContadorDesbloquear, &m->SFXDesbloquear,
                                             &m->SFXButton, &m->SFXUpgrade, &m->SFXClose, &m->SFXPopup, &m->SFXSpecial,
                                             &m->SFXDescargarBasura, &m->SFXItemsSpecial, &m->SFXSpecialGarbage,
                                             &m->SFXGarbage, &m->SFXAreaFound})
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
