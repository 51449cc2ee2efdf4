// Whole runs of the game about the town's life: opened from the rats
// notification (the rats come out, are caught and pay), notification ids that
// cannot be one, and a long run with ads off that keeps earning because the
// workmen, the crane and the spawners refill the town without ad breaks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/SceneFixture.h"

using testing_support::Count;
using testing_support::GameRun;
using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

TEST(TownLifeRun, OpenedFromTheRatsNotificationTheRatsComeOutAndAreCaughtForTheirPrize) {
    TempDir dir;
    GameRun r = RunGame("--headless --autopilot --seconds 150 --seed 4 --notification ratsPest --summary --data-dir " +
                        dir.path().string());
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_GE(j["ratsCaught"].get<int>(), 1);
    const std::string analytics = ReadAll(dir.path() / "analytics.jsonl");
    EXPECT_EQ(Count(analytics, "\"event\":\"Notifications:RatsPest\""), 1);
    EXPECT_EQ(Count(analytics, "Notifications:RatsPest2"), 0);
    // Going to the background at the end scheduled the two calls back.
    auto pending = nlohmann::json::parse(ReadAll(dir.path() / "notifications.json"));
    ASSERT_EQ(pending["notifications"].size(), 2u);
    EXPECT_EQ(pending["notifications"][0]["customData"], "ratsPest");
    EXPECT_EQ(pending["notifications"][1]["customData"], "ratsPest2");
}

TEST(TownLifeRun, ANotificationIdThatCannotBeOneOpensAnOrdinaryGame) {
    // An id the game never scheduled opens an ordinary game.
    TempDir dir;
    GameRun r =
        RunGame("--headless --seconds 3 --notification unknownThing --summary --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["ratsCaught"], 0);
    EXPECT_EQ(Count(ReadAll(dir.path() / "analytics.jsonl"), "Notifications:"), 0);
    // One that cannot be an id at all is refused on the command line.
    for (std::string id : {std::string("''"), std::string(300, 'x')}) {
        SCOPED_TRACE(id.substr(0, 12));
        EXPECT_EQ(RunGame("--headless --seconds 3 --notification " + id).exitCode, 2);
    }
}

// The same seed plays the same game, so the longer run's first half is the
// shorter run: what it earns after that comes from refilled trash.
TEST(TownLifeRun, ALongGameWithAdsOffKeepsEarning) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "fifteen minutes of play take too long under the sanitizers; the debug build plays them";
#endif
    TempDir a, b;
    const std::string common = "--headless --autopilot --ads off --seed 6 --summary --data-dir ";
    GameRun half = RunGame("--seconds 300 " + common + a.path().string());
    GameRun whole = RunGame("--seconds 600 " + common + b.path().string());
    ASSERT_EQ(half.exitCode, 0);
    ASSERT_EQ(whole.exitCode, 0);
    const int first = nlohmann::json::parse(half.out)["totalCoins"].get<int>();
    const int all = nlohmann::json::parse(whole.out)["totalCoins"].get<int>();
    EXPECT_GT(first, 200);
    EXPECT_GT(all - first, first / 2) << "the second half earns on refilled trash";
    EXPECT_EQ(nlohmann::json::parse(whole.out)["interstitialsShown"], 0);
}
