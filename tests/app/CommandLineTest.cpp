// The command line and the headless game as a script would use them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "tests/support/GameRun.h"
#include "tests/support/SceneFixture.h"

using app::ParseCommandLine;

// Each bad argument list must yield no options and exactly the expected message, so rewording an
// error in the parser means changing it here too. The second half checks that input right at the
// limits is still accepted.
TEST(CommandLine, BadInputGetsOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Numbers are held to a narrow form: no sign, surrounding space, exponent, hex prefix or
    // trailing point, even where the value itself would be in range, as with '+5' or '5.'. Text
    // lengths are tried past their limits: 65 characters against 64 for a notification id or a
    // button label, 300 against 256 for the ad settings and 5000 bytes against 4096 for a folder.
    // The last two messages leave the long value out, while a 65-character one is echoed in full.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"--headless", "--seconds"}, "--seconds needs a number of seconds"},
        {{"--seconds", "ten"}, "--seconds: 'ten' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "-3"}, "--seconds: '-3' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "1e18"}, "--seconds: '1e18' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "1e300"}, "--seconds: '1e300' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "1e17"}, "--seconds: '1e17' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "1000000.5"}, "--seconds: '1000000.5' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "0x10"}, "--seconds: '0x10' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", " 5"}, "--seconds: ' 5' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "5 "}, "--seconds: '5 ' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "+5"}, "--seconds: '+5' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "5."}, "--seconds: '5.' is not a number of seconds from 0 to 1000000"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds from 0 to 1000000"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 4294967295"},
        {{"--seed", " 5"}, "--seed: ' 5' is not a whole number from 0 to 4294967295"},
        {{"--notification", "a b"},
         "--notification: 'a b' is not a notification id (1 to 64 letters, digits, '_', '-', '.')"},
        {{"--notification", std::string(65, 'n')},
         "--notification: '" + std::string(65, 'n') +
             "' is not a notification id (1 to 64 letters, digits, '_', '-', '.')"},
        {{"--ads", std::string(300, 'x')}, "--ads: settings longer than 256 characters"},
        // What is echoed back stays on one line.
        {{"--h\nx"}, "unknown option '--h\\x0ax' (see --help)"},
        {{"--seed", "5\r"}, "--seed: '5\\x0d' is not a whole number from 0 to 4294967295"},
        {{"--data-dir", std::string(5000, 'd')}, "--data-dir needs a folder (at most 4096 bytes)"},
        {{"--seed", "1.5"}, "--seed: '1.5' is not a whole number from 0 to 4294967295"},
        {{"--seed", "99999999999"}, "--seed: '99999999999' is not a whole number from 0 to 4294967295"},
        {{"--data-dir", "--summary"}, "--data-dir needs a folder"},
        {{"--size", "1080"}, "--size: '1080' is not WxH with sides from 64 to 8192"},
        {{"--size", "10x1920"}, "--size: '10x1920' is not WxH with sides from 64 to 8192"},
        {{"--pacing"}, "--pacing needs a file name ending in .svg or .csv"},
        {{"--pacing", "chart.png"},
         "--pacing: 'chart.png' is not a file name ending in .svg or .csv (at most 4096 bytes)"},
        // The ending alone is no name, nor is a folder.
        {{"--pacing", "out/.svg"},
         "--pacing: 'out/.svg' is not a file name ending in .svg or .csv (at most 4096 bytes)"},
        {{"--pacing", "a.svg/"}, "--pacing: 'a.svg/' is not a file name ending in .svg or .csv (at most 4096 bytes)"},
        {{"--console-press"}, "--console-press needs a console button's label"},
        {{"--console-press", "Pause\n"},
         "--console-press: 'Pause\\x0a' is not a console button's label (1 to 64 printable characters)"},
        {{"--console-press", std::string(65, 'p')},
         "--console-press: '" + std::string(65, 'p') +
             "' is not a console button's label (1 to 64 printable characters)"},
    };
    // The first argument labels a failure, since many cases share the same option and differ only
    // in the value.
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options.has_value()) << c.args[0];
        EXPECT_EQ(r.error, c.error);
    }
    // The options are read only after the assertion, because they are empty when parsing fails.
    auto ok = ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "7", "--data-dir", "/tmp/x", "--summary"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_DOUBLE_EQ(ok.options->seconds, 2.5);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    // Both ends of the range are allowed, and leading zeros are not taken for octal or refused.
    for (const char* edge : {"0", "1000000", "0.001", "007"}) {
        auto r = ParseCommandLine({"--seconds", edge});
        EXPECT_TRUE(r.options) << edge << ": " << r.error;
    }
    EXPECT_EQ(ParseCommandLine({"--seconds", "1000000"}).options->seconds, 1e6);
    // This is 2^32 - 1, the largest seed that fits 32 unsigned bits, so it must arrive without
    // wrapping or a change of sign.
    EXPECT_EQ(ParseCommandLine({"--seed", "4294967295"}).options->seed, 4294967295u);
    // The path keeps its capitals, while the format is chosen from the ending whatever its case.
    EXPECT_EQ(ParseCommandLine({"--pacing", "runs/Long.SVG"}).options->pacing, "runs/Long.SVG");
    EXPECT_EQ(app::PacingFormatOf("runs/Long.SVG"), app::PacingFormat::Svg);
    EXPECT_EQ(app::PacingFormatOf("t.csv"), app::PacingFormat::Csv);
    // A label is a single argument, so its spaces and ampersand must come through unchanged.
    auto console = ParseCommandLine({"--console", "--console-press", "Upgrades & Economy"});
    ASSERT_TRUE(console.options) << console.error;
    EXPECT_TRUE(console.options->console);
    EXPECT_EQ(console.options->consolePress, "Upgrades & Economy");
    auto big = ParseCommandLine({"--size", "1080x1920"});
    ASSERT_TRUE(big.options);
    EXPECT_EQ(big.options->width, 1080);
    EXPECT_EQ(big.options->height, 1920);
}

using testing_support::GameRun;
using testing_support::RunGame;

// Runs the game twice on one data folder: the first run must print a complete summary and leave a
// save, and the second must pick that save up.
TEST(HeadlessGame, RunsPrintsItsSummaryAndSavesOnTheWayOut) {
    testing_support::TempDir dir;
    GameRun r = RunGame("--headless --seconds 5 --summary --data-dir " + dir.path().string());
    // Stopping here on a failed run avoids parsing output that may not be JSON, which would throw
    // and hide the exit code.
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    for (const char* key : {"gameSeconds",
                            "frames",
                            "wallSeconds",
                            "coins",
                            "totalCoins",
                            "trash",
                            "maxTrash",
                            "metal",
                            "plastico",
                            "organico",
                            "papel",
                            "toyRobot",
                            "toyCat",
                            "toyCactus",
                            "toyDragon",
                            "levelSpeed",
                            "levelVacuum",
                            "levelBackpack",
                            "levelMachine",
                            "levelMachineC",
                            "levelIS",
                            "tutorialStatus",
                            "progressionEventState",
                            "playTime",
                            "areasFound",
                            "unlocked",
                            "unlockables"})
        EXPECT_TRUE(j.contains(key)) << key;
    // Headless time advances in fixed steps: 5 seconds at 60 frames each make 300, however long
    // the run takes on the wall clock.
    EXPECT_EQ(j["frames"], 300);
    EXPECT_DOUBLE_EQ(j["gameSeconds"].get<double>(), 5.0);
    // A new game's vacuum already stands at 5. The core loop test below subtracts this same 5 when
    // it counts upgrades.
    EXPECT_EQ(j["levelVacuum"], 5);
    EXPECT_EQ(j["levelMachine"], nlohmann::json::array({0, 0}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "QXDataV3.dat"));
    // The next run starts from that save.
    GameRun again = RunGame("--headless --seconds 4 --summary --data-dir " + dir.path().string());
    auto j2 = nlohmann::json::parse(again.out);
    // The second run is shorter, 4 seconds against 5, so a game started afresh could not pass the
    // first one's play time. Only a loaded save can.
    EXPECT_GT(j2["playTime"].get<int>(), j["playTime"].get<int>());
}

// Each run gets its own folder, or the second would continue from the first one's save and differ
// for that reason alone.
TEST(HeadlessGame, TheSameSeedGivesTheSameRun) {
    testing_support::TempDir a, b;
    auto strip = [](std::string s) {
        auto j = nlohmann::json::parse(s);
        // Wall time depends on the machine, so it is removed before the comparison. Everything
        // else in the summary has to match exactly.
        j.erase("wallSeconds");
        return j.dump();
    };
    GameRun r1 = RunGame("--headless --autopilot --seconds 90 --seed 3 --summary --data-dir " + a.path().string());
    GameRun r2 = RunGame("--headless --autopilot --seconds 90 --seed 3 --summary --data-dir " + b.path().string());
    EXPECT_EQ(strip(r1.out), strip(r2.out));
}

// Code 2 stands for input refused, whether the parser rejects it or the data folder cannot be
// created.
TEST(HeadlessGame, BadInputExitsWithTwo) {
    EXPECT_EQ(RunGame("--headless --seconds").exitCode, 2);
    EXPECT_EQ(RunGame("--no-such-flag").exitCode, 2);
    testing_support::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before the game starts.
    std::ofstream(dir.path() / "file") << "x";
    // A data folder that cannot be made: its parent is a file.
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + (dir.path() / "file" / "sub").string()).exitCode, 2);
}

// The first run only exists to leave a save behind, which the second is told to clear.
TEST(HeadlessGame, ClearDataStartsANewGame) {
    testing_support::TempDir dir;
    RunGame("--headless --seconds 3 --data-dir " + dir.path().string());
    // With zero seconds to play, nothing is added to the play time, so the summary shows what the
    // game started with: 0 if the save was cleared, more if it was loaded.
    auto j = nlohmann::json::parse(
        RunGame("--headless --seconds 0 --summary --clear-data --data-dir " + dir.path().string()).out);
    EXPECT_EQ(j["playTime"], 0);
}

// Plays five minutes and checks the analytics file line by line: which ads and progression steps
// were reported, and how long the first interstitial was held back.
TEST(HeadlessGame, AFewMinutesShowTheBannerAnInterstitialAndTheLadder) {
    testing_support::TempDir dir;
    // Long enough for the first interstitial even though the pilot watches
    // videos for accessories, each of which puts the next interstitial off.
    GameRun r = RunGame("--headless --autopilot --seconds 300 --summary --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_GE(j["interstitialsShown"].get<int>(), 1);
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // The file holds one JSON object per line, so a broken line throws here and fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // True if some single line holds every wanted field with the wanted value. Further fields,
    // such as the time "t", are ignored, but matches spread over two lines do not count.
    auto has = [&](const nlohmann::json& want) {
        for (auto& l : lines) {
            bool all = true;
            for (auto& [k, v] : want.items()) all = all && l.contains(k) && l[k] == v;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(has({{"kind", "design"}, {"event", "GameLaunched"}}));
    EXPECT_TRUE(has({{"kind", "ad"}, {"action", "show"}, {"adType", "banner"}, {"placement", "DEFAULT"}}));
    EXPECT_TRUE(has({{"kind", "ad"}, {"action", "show"}, {"adType", "interstitial"}, {"network", "VORN"}}));
    EXPECT_TRUE(has({{"kind", "progression"}, {"status", "start"}, {"stage", "2m"}}));
    EXPECT_TRUE(has({{"kind", "progression"}, {"status", "complete"}, {"stage", "2m"}}));
    // The summary's own count must agree with the lines written, so an event lost or written twice
    // on the way to the file shows up.
    EXPECT_EQ(j["analyticsEvents"].get<size_t>(), lines.size());

    // The first run's interstitial waits for two minutes of play, or for the
    // full cooldown after a rewarded video (game time stands still under one).
    double lastVideo = -1.0;
    // Lines are taken in file order, so lastVideo holds the latest rewarded video event before the
    // interstitial being examined.
    for (auto& l : lines) {
        if (l["kind"] != "ad") continue;
        // Any action of a rewarded video moves this time forward, not just its being shown, so the
        // wait is measured from the last thing reported about it.
        if (l["adType"] == "rewarded video") lastVideo = l["t"].get<double>();
        if (l["adType"] == "interstitial" && l["action"] == "show") {
            const double t = l["t"].get<double>();
            // With no video so far, the interstitial must come after 120 seconds. With the last
            // video event at 100, it may come from 189.5 on: 90 seconds of cooldown less half a
            // second of tolerance.
            if (lastVideo < 0.0)
                EXPECT_GT(t, 120.0);
            else
                EXPECT_GE(t, lastVideo + 90.0 - 0.5);
            // Only the first interstitial is held to this rule, so the search ends here.
            break;
        }
    }
}

// The run lasts 200 seconds, past the two minutes after which a first interstitial becomes
// possible, so the count of zero comes from the setting and not from a run that was too short.
TEST(HeadlessGame, AdsOffShowNothingAndBadAdSettingsAreRefused) {
    testing_support::TempDir dir;
    auto j = nlohmann::json::parse(
        RunGame("--headless --seconds 200 --ads off --summary --data-dir " + dir.path().string()).out);
    EXPECT_EQ(j["interstitialsShown"], 0);
    // A status of 0 is a tutorial under way, compared with -1 once it has ended.
    EXPECT_EQ(j["tutorialStatus"], 0) << "the game still starts without ads";
    // A bad value inside the ad settings is refused with the same code as a bad option.
    EXPECT_EQ(RunGame("--headless --seconds 1 --ads fill=lots").exitCode, 2);
    EXPECT_EQ(RunGame("--headless --seconds 1 --ads seed=5e9").exitCode, 2);
    EXPECT_EQ(RunGame("--headless --seconds 1e18").exitCode, 2);
}

// The whole loop in the town, played by the autopilot: trash to coins, coins
// into the first bridge and the metal store, and upgrades at the stand.
TEST(HeadlessGame, TheAutopilotPlaysTheCoreLoopInTheTown) {
    // An empty folder makes this a new game, so all the progress checked below was earned within
    // these 300 seconds.
    testing_support::TempDir dir;
    GameRun r = RunGame("--headless --autopilot --seconds 300 --seed 5 --summary --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    // This is the total earned, not the coins in hand, which drop with each purchase.
    EXPECT_GT(j["totalCoins"].get<int>(), 100);
    EXPECT_GE(j["unlocked"].get<int>(), 2) << "the first bridge and the metal store";
    // The three levels are added up because the pilot may choose any of them first. The 5 is the
    // vacuum's starting level, so a sum of 6 counts as one upgrade.
    EXPECT_GE(j["levelSpeed"].get<int>() + j["levelBackpack"].get<int>() + j["levelVacuum"].get<int>() - 5, 1)
        << "at least one upgrade";
    EXPECT_EQ(j["tutorialStatus"], -1) << "the tutorial ran to its end";
    EXPECT_GE(j["areasFound"].get<int>(), 1);
}
