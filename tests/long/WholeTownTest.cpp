// A whole game, played headless by the autopilot from a new game to the end
// of the town, as `rubbleton --headless --autopilot --clear-data` plays it.
// It runs for minutes even in the release build, so it carries the "long"
// label: `./test long` runs it (CI does), the debug and sanitizer runs leave
// it out.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/Pacing.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/economy/StorePlayer.h"
#include "game/progression/UIAreaProgress.h"
#include "platform/Platform.h"
#include "tests/support/SceneFixture.h"

namespace {

// Game seconds the autopilot may take for the whole town: the longest a
// well-paced game lasts.
constexpr double kWholeTownSeconds = 3.0 * 3600.0;
constexpr double kChunkSeconds = 60.0;

std::string Minutes(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
    return buf;
}

}  // namespace

TEST(WholeTown, TheAutopilotBuysEveryPieceFindsEveryAreaAndSellsAtEveryStore) {
    testing_support::TempDir dir;
    engine::DataFolder::SetPath(dir.path());
    engine::SettingsStore::ResetForTests();
    engine::Analytics::Install(nullptr);
    engine::World world;
    app::StartHeadlessNewGame(world, 1);

    platform::RunOptions run;
    autopilot::Autopilot pilot;
    app::PacingRecorder pacing;
    std::vector<std::string> stalls;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line.rfind("[Autopilot] no progress", 0) == 0) stalls.emplace_back(line);
    });
    // A store sold something when a visit priced a sale (a visit with nothing to sell prices none).
    std::set<game::GameUI> sold;
    std::vector<engine::Ref<game::StorePlayer>> stores;
    int64_t frame = 0;
    run.beforeFrame = [&](engine::World& w) {
        pacing.BeforeFrame(w);
        pilot.BeforeFrame(w);
        if (frame++ % 600 == 0) {
            stores.clear();
            for (auto* s : w.FindObjectsOfType<game::StorePlayer>(true))
                if (game::MaterialOfStore(s->playerUI)) stores.emplace_back(s);
        }
        for (auto& ref : stores)
            if (game::StorePlayer* s = ref.Get(); s && s->coinsToSum > 0) sold.insert(s->playerUI);
    };

    auto done = [&] {
        const game::GameController* gc = game::GameController::Instance;
        return gc && gc->UnlockedCount() == static_cast<int>(gc->listUnlockeables.size()) &&
               gc->GetAreaFoundCount() == game::UIAreaProgress::kAreaCount && sold.size() == game::Materials().size();
    };
    double played = 0.0;
    run.seconds = kChunkSeconds;
    while (played < kWholeTownSeconds + 600.0 && !done()) { played += platform::RunHeadless(world, run).gameSeconds; }
    // The bar takes half a second to show the last area.
    run.seconds = 2.0;
    platform::RunHeadless(world, run);
    pacing.End(world);
    engine::Log::RemoveSink(sink);

    const app::Pacing& p = pacing.pacing();
    double lastUnlock = -1.0;
    std::string lastName;
    for (const app::Pacing::Event& e : p.events())
        if (e.kind == app::Pacing::Mark::Unlock) lastUnlock = e.at.seconds, lastName = e.name;
    const app::Pacing::Wait wait = p.LongestWait();
    std::printf("[whole town] %s after %s of play; longest wait for progress %s from %s; %s\n", lastName.c_str(),
                Minutes(lastUnlock).c_str(), Minutes(wait.seconds).c_str(), Minutes(wait.from).c_str(),
                pilot.Summary().c_str());

    const game::GameController* gc = game::GameController::Instance;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->UnlockedCount(), static_cast<int>(gc->listUnlockeables.size())) << "every piece of the town bought";
    EXPECT_GT(lastUnlock, 0.0);
    EXPECT_LE(lastUnlock, kWholeTownSeconds) << "the last piece, " << lastName << ", came too late";
    const game::UIAreaProgress* bar = world.FindObjectOfType<game::UIAreaProgress>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->message.IsValid());
    EXPECT_EQ(bar->message->text(), "UNLOCKED 13/13");
    for (const game::Material& m : game::Materials())
        EXPECT_TRUE(sold.count(m.store)) << "nothing sold at the store of " << game::ToString(m.trash);
    EXPECT_TRUE(stalls.empty()) << stalls.front();
}
