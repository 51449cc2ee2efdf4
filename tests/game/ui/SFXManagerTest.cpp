// The sound manager and the flies heard through the silent backend: the shared
// re-trigger guard, the sound switch and the two loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/ui/SFXFlies.h"
#include "game/ui/SFXManager.h"

using namespace engine;
using game::SFXManager;

namespace {

// Each call makes a separate clip, which matters because the tests tell clips apart by pointer and
// not by name.
AudioClipPtr TestClip(std::string name) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->samples.assign(44100, 0.1f);  // a second: nothing ends by itself during a test
    return c;
}

// The manager plays one-shots on source 0 and its two loops on sources 1 and 2, and the tests read
// what sounds on each from the audio system. Time moves only through Run or Step, so calls made in
// a row happen at the same instant.
struct SFXManagerTest : ::testing::Test {
    SFXManagerTest() {
        AudioSystem::SetHeadless(true);
        game::GameController::Instance = &controller;
        GameObject& obj = world.CreateGameObject("SFXManager");
        // The sources go on before the manager, which takes them in the order they were added.
        for (int i = 0; i < 3; ++i) sources.push_back(&obj.AddComponent<AudioSource>());
        manager = &obj.AddComponent<SFXManager>();
        SFXManager& m = *manager;
        int n = 0;
        // A different clip for each field, so a sound played from the wrong field is noticed.
        for (auto* field : {&m.SFXMonedasRecolectar, &m.SFXContadorDesbloquear, &m.SFXDesbloquear, &m.SFXButton,
                            &m.SFXUpgrade, &m.SFXClose, &m.SFXPopup, &m.SFXSpecial, &m.SFXDescargarBasura,
                            &m.SFXItemsSpecial, &m.SFXSpecialGarbage, &m.SFXGarbage, &m.SFXAreaFound})
            *field = TestClip("clip" + std::to_string(n++));
    }
    // Instance points at a member of this fixture and would dangle in the next test if it were not
    // cleared.
    ~SFXManagerTest() override { game::GameController::Instance = nullptr; }

    // How many times `clip` is sounding on source `i`.
    int Playing(size_t i, const AudioClipPtr& clip) {
        // Copies are counted, so a sound stacked on itself gives 2 where a plain "is it playing"
        // would hide it.
        auto clips = world.GetSystem<AudioSystem>().PlayingClips(*sources[i]);
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    // Counts everything on source 0, whichever clip it is, so it also catches a wrong sound
    // getting through.
    int OneShots() { return static_cast<int>(world.GetSystem<AudioSystem>().PlayingClips(*sources[0]).size()); }
    // Steps of 10 ms, fine enough to land on either side of the guard times.
    void Run(int tenMs) {
        for (int i = 0; i < tenMs; ++i) world.Step(0.01f);
    }

    World world;
    game::GameController controller;  // only its sound switch is read
    std::vector<AudioSource*> sources;
    SFXManager* manager = nullptr;
};

}  // namespace

TEST_F(SFXManagerTest, FirstManagerIsTheInstanceAndTakesItsSourcesInOrder) {
    EXPECT_EQ(SFXManager::Instance, manager);
    GameObject& second = world.CreateGameObject("second");
    second.AddComponent<AudioSource>();
    second.AddComponent<SFXManager>();
    EXPECT_EQ(SFXManager::Instance, manager) << "a second manager leaves the instance alone";
    manager->PlayDescargar();
    EXPECT_TRUE(sources[1]->isPlaying()) << "[1] is the unloading loop";
    manager->PlayContadorDesbloquear();
    EXPECT_TRUE(sources[2]->isPlaying()) << "[2] is the unlock-counter loop";
    // The instance must be cleared by Destroy itself, as no step runs before the check.
    world.Destroy(&manager->gameObject());
    EXPECT_EQ(SFXManager::Instance, nullptr);
}

TEST_F(SFXManagerTest, TenCoinsInOneFrameSoundOnce) {
    // No time passes between the calls, so the first sets the guard and the other nine run into
    // it.
    for (int i = 0; i < 10; ++i) manager->PlayCoin();
    EXPECT_EQ(Playing(0, manager->SFXMonedasRecolectar), 1);
}

// The guard is shared: whatever set it blocks every guarded sound until it
// runs out, and the sounds that do not set it leave it alone.
TEST_F(SFXManagerTest, GuardBlocksEveryGuardedSoundForItsTime) {
    // A blockedAt of -1 means that `first` sets no guard, so `then` must be heard at once.
    struct Case {
        const char* name;
        std::function<void(SFXManager&)> first;
        std::function<void(SFXManager&)> then;
        int blockedAt;  // tens of ms after `first`: `then` is still silent
        int freeAt;     // tens of ms after `first`: `then` is heard
    };
    // The numbers bracket each guard: one set by a coin holds at 40 ms and is gone at 60 ms, one
    // set by either kind of trash holds at 90 ms and is gone at 110 ms.
    const Case cases[] = {
        {"button 30 ms after a coin", &SFXManager::PlayCoin, &SFXManager::PlayButton, 3, 6},
        {"coin after a coin", &SFXManager::PlayCoin, &SFXManager::PlayCoin, 4, 6},
        {"coin after trash", &SFXManager::PlayGarbageDestroyed, &SFXManager::PlayCoin, 9, 11},
        {"popup after special trash", &SFXManager::PlaySpecialGarbage, &SFXManager::PlayPopup, 9, 11},
        {"close after a button", &SFXManager::PlayButton, &SFXManager::PlayClose, -1, 0},
        {"special after an upgrade", &SFXManager::PlayBuyUpgrade, &SFXManager::PlaySpecial, -1, 0},
        {"store items after a popup", &SFXManager::PlayPopup, &SFXManager::PlayItemsSpecial, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clips last a second and would still be sounding from the case before, which would
        // spoil the counts.
        sources[0]->Stop();
        Run(20);  // any earlier guard has run out
        c.first(*manager);
        ASSERT_EQ(OneShots(), 1);
        if (c.blockedAt >= 0) {
            Run(c.blockedAt);
            c.then(*manager);
            EXPECT_EQ(OneShots(), 1) << "blocked";
            // Also shows that a blocked call does not renew the guard. For coin after coin the
            // refused play is at 40 ms; had it started the guard again, the play at 60 ms would be
            // only 20 ms in and refused too.
            Run(c.freeAt - c.blockedAt);
        }
        c.then(*manager);
        EXPECT_EQ(OneShots(), 2) << "heard once the guard is free";
    }
}

TEST_F(SFXManagerTest, UnguardedSoundsIgnoreTheGuardAndLeaveIt) {
    manager->PlayGarbageDestroyed();
    // These two are heard although the trash sound has just set its guard. The coin below is then
    // refused, so they did not clear it either.
    manager->PlayAreaFound();
    manager->PlayDesbloqueado();
    EXPECT_EQ(Playing(0, manager->SFXAreaFound), 1);
    EXPECT_EQ(Playing(0, manager->SFXDesbloquear), 1);
    manager->PlayCoin();
    EXPECT_EQ(Playing(0, manager->SFXMonedasRecolectar), 0) << "the trash guard still holds";
    // The sound switch is on here, so a false answer can only come from the guard.
    EXPECT_FALSE(manager->CanPlay());
}

TEST_F(SFXManagerTest, LoopsStartOnTheirOwnSourcesRestartAndStop) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be removed before the test returns. The
    // lines are copied because a string_view may not outlast the call.
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    manager->PlayContadorDesbloquear();
    Log::RemoveSink(sink);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[PLAY LOOP]"), lines.end());
    manager->PlayDescargar();
    EXPECT_TRUE(sources[1]->loop);
    EXPECT_EQ(Playing(1, manager->SFXDescargarBasura), 1);
    EXPECT_EQ(Playing(2, manager->SFXContadorDesbloquear), 1);
    EXPECT_EQ(OneShots(), 0);

    // 1.5 s against a clip of one second, so it could not still be playing without looping.
    Run(150);  // longer than the clip: it loops
    EXPECT_TRUE(sources[1]->isPlaying());
    manager->PlayDescargar();
    EXPECT_EQ(Playing(1, manager->SFXDescargarBasura), 1) << "a second start restarts, it does not stack";
    EXPECT_NEAR(sources[1]->time(), 0.0f, 1e-6f);

    // The names do not tell the two stops apart: this one ends the unloading loop on source 1,
    // StopSoundLoop the counter loop on source 2.
    manager->StopDancingSoundLoop();
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying()) << "each stop ends its own loop only";
    manager->StopSoundLoop();
    EXPECT_FALSE(sources[2]->isPlaying());
}

TEST_F(SFXManagerTest, SoundOffPlaysNothingButStopsStillStop) {
    // Both loops start while the sound is still on, so there is something running when it is
    // switched off.
    manager->PlayDescargar();
    manager->PlayContadorDesbloquear();
    controller.isSoundOn = false;
    EXPECT_FALSE(manager->CanPlay());
    for (const std::function<void(SFXManager&)>& op : std::vector<std::function<void(SFXManager&)>>{
             &SFXManager::PlayCoin, &SFXManager::PlayButton, &SFXManager::PlayBuyUpgrade, &SFXManager::PlayClose,
             &SFXManager::PlayPopup, &SFXManager::PlaySpecial, &SFXManager::PlayItemsSpecial,
             &SFXManager::PlaySpecialGarbage, &SFXManager::PlayGarbageDestroyed, &SFXManager::PlayAreaFound,
             &SFXManager::PlayDesbloqueado})
        op(*manager);
    EXPECT_EQ(OneShots(), 0);
    // Puts the loops 0.1 s in. A restart would set the time back to 0, which is what the check for
    // more than 0.05 below rules out.
    Run(10);
    EXPECT_TRUE(sources[1]->isPlaying() && sources[2]->isPlaying()) << "switching off leaves running loops alone";
    manager->PlayDescargar();
    EXPECT_GT(sources[1]->time(), 0.05f) << "a start with sound off does not restart the loop";
    manager->StopDancingSoundLoop();
    manager->StopSoundLoop();
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_FALSE(sources[2]->isPlaying());
    // With the loop now stopped, a start is refused as well, so the earlier one was not ignored
    // merely because the loop was running.
    manager->PlayDescargar();
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(SFXManagerTest, FliesFollowTheSoundSwitchWithinAFrame) {
    // Off before the flies exist, to cover their first step and not only a later change of the
    // switch.
    controller.isSoundOn = false;
    GameObject& obj = world.CreateGameObject("flies");
    auto& source = obj.AddComponent<AudioSource>();
    source.clip = TestClip("flies");
    source.loop = true;
    auto& flies = obj.AddComponent<game::SFXFlies>();
    // Set before the first step, when the flies begin to follow the switch. Their own isPlaying
    // flag must then agree with the source in both directions.
    flies.audioSource = &source;
    world.Step(0.01f);
    EXPECT_FALSE(source.isPlaying()) << "silent from the start with sound off";
    controller.isSoundOn = true;
    world.Step(0.01f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(flies.isPlaying);
    controller.isSoundOn = false;
    world.Step(0.01f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(flies.isPlaying);
}
