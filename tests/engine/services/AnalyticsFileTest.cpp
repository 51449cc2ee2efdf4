// The analytics file: the exact line of each kind of event, strings that must
// be escaped, appending across runs, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/storage/DataFolder.h"

namespace fs = std::filesystem;
using engine::AdAction;
using engine::AdType;
using engine::AnalyticsFile;
using engine::ProgressionStatus;

namespace {

// Gives each test an empty data folder of its own and collects the error messages logged while it
// runs.
class AnalyticsFileTest : public ::testing::Test {
protected:
    fs::path dir;
    // Holds error-level messages only, so tests can count them without other log output getting in
    // the way.
    std::vector<std::string> errors;
    int sink = 0;

    // The folder is set before a test creates its AnalyticsFile. Time is reset so that events
    // carry t 0 until a test changes the clock, and stderr is silenced because some tests provoke
    // errors on purpose.
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test runs at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("rubbleton-analytics-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
        engine::DataFolder::SetPath(dir);
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    }
    // The log, the clock and the data folder are global, so each is put back for the tests that
    // follow. The sink captures this fixture and has to be removed before it is gone. Passing an
    // error code keeps a failed clean-up from throwing.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
        engine::Time::Reset();
        engine::DataFolder::SetPath({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Returns the raw lines, including a last one without a newline, and an empty list if the file
    // can't be opened. ReadLines, in contrast, drops broken lines.
    std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(AnalyticsFileTest, EachKindOfEventIsOneExactLine) {
    struct Case {
        std::string line, expected;
    };
    // The line builders are static and need no file. Times keep at most three decimals and drop
    // trailing zeros: 1/3 becomes 0.333, 12.5 stays, and 300.0 becomes 300.
    const Case cases[] = {
        {AnalyticsFile::DesignLine(0.0, "GameLaunched"), R"({"t":0,"kind":"design","event":"GameLaunched"})"},
        {AnalyticsFile::DesignLine(12.5, "Navigation:PlatformTime:ZoneB:2"),
         R"({"t":12.5,"kind":"design","event":"Navigation:PlatformTime:ZoneB:2"})"},
        {AnalyticsFile::ProgressionLine(1.0 / 3.0, ProgressionStatus::Start, "2m"),
         R"({"t":0.333,"kind":"progression","status":"start","stage":"2m"})"},
        {AnalyticsFile::ProgressionLine(300.0, ProgressionStatus::Complete, "5m"),
         R"({"t":300,"kind":"progression","status":"complete","stage":"5m"})"},
        {AnalyticsFile::AdLine(7.25, AdAction::Loaded, AdType::Interstitial, "VORN", "IS_DEFAULT"),
         R"({"t":7.25,"kind":"ad","action":"loaded","adType":"interstitial","network":"VORN","placement":"IS_DEFAULT"})"},
        {AnalyticsFile::AdLine(8, AdAction::FailedShow, AdType::RewardedVideo, "VORN", "rvUpgradeRun"),
         R"({"t":8,"kind":"ad","action":"failed show","adType":"rewarded video","network":"VORN","placement":"rvUpgradeRun"})"},
        {AnalyticsFile::AdLine(8, AdAction::RewardReceived, AdType::RewardedVideo, "VORN", "Worker"),
         R"({"t":8,"kind":"ad","action":"reward received","adType":"rewarded video","network":"VORN","placement":"Worker"})"},
        {AnalyticsFile::AdLine(9, AdAction::Show, AdType::Banner, "VORN", "DEFAULT"),
         R"({"t":9,"kind":"ad","action":"show","adType":"banner","network":"VORN","placement":"DEFAULT"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST_F(AnalyticsFileTest, StringsAreEscapedAndEveryLineStaysJson) {
    struct Case {
        std::string in, json, decoded;
    };
    // Each row holds the input, its JSON form and what a JSON reader gets back. The string with a
    // zero byte is built with its length, 9, since it would otherwise end at that byte. Valid
    // UTF-8 passes unchanged, while each broken byte becomes one U+FFFD: "x\xFFy\xE2\x82" gives
    // three, one for the stray byte and two for the cut sequence.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")", "say \"hi\""},
        {"a\\b", R"("a\\b")", "a\\b"},
        {"two\nlines\ttab\r", R"("two\nlines\ttab\r")", "two\nlines\ttab\r"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")", std::string("nul\0bell\x07", 9)},
        {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\"", "caf\xC3\xA9 \xE2\x82\xAC"},
        // Broken UTF-8: a stray byte, a cut sequence, an overlong slash.
        {"x\xFFy\xE2\x82", R"("x\ufffdy\ufffd\ufffd")", "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", R"("\ufffd\ufffd")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(AnalyticsFile::JsonString(c.in), c.json);
        // A separate JSON library reads the whole line back. It throws on invalid JSON, so an
        // escaping mistake can't go unnoticed even if the text above looked right.
        nlohmann::json line = nlohmann::json::parse(AnalyticsFile::DesignLine(1, c.in));
        EXPECT_EQ(line["event"].get<std::string>(), c.decoded);
    }
}

TEST_F(AnalyticsFileTest, EventsAreAppendedToTheDataFolderFileAcrossRuns) {
    const fs::path file = dir / "analytics.jsonl";
    {
        AnalyticsFile analytics;
        EXPECT_EQ(analytics.path(), file);
        engine::Time::time = 2.5;
        analytics.DesignEvent("GameLaunched");
        analytics.ProgressionEvent(ProgressionStatus::Start, "2m");
        // Flush makes both events readable while the object is still alive.
        analytics.Flush();
        EXPECT_EQ(Lines(file).size(), 2u);
        engine::Time::time = 4.0;
        analytics.AdEvent(AdAction::Show, AdType::Banner, "VORN", "DEFAULT");
    }  // the last line goes out on destruction
    {
        // A second object on the same folder stands for the next run: it must append, not
        // truncate. The clock was not reset, so its event carries t 4.
        AnalyticsFile nextRun;
        nextRun.DesignEvent("Rewarded:\"Odd\":Opened");
    }
    const std::vector<std::string> expected = {
        R"({"t":2.5,"kind":"design","event":"GameLaunched"})",
        R"({"t":2.5,"kind":"progression","status":"start","stage":"2m"})",
        R"({"t":4,"kind":"ad","action":"show","adType":"banner","network":"VORN","placement":"DEFAULT"})",
        R"({"t":4,"kind":"design","event":"Rewarded:\"Odd\":Opened"})",
    };
    EXPECT_EQ(Lines(file), expected);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsFileTest, ManyEventsInOneFrameAllArriveInOrder) {
    {
        AnalyticsFile analytics;
        // No Flush is called, so whatever is still waiting has to be written, in order, by the
        // destructor before the file is read.
        for (int i = 0; i < 2000; ++i) analytics.DesignEvent("e" + std::to_string(i));
    }
    auto lines = Lines(dir / "analytics.jsonl");
    // Stops the test if lines are missing, because the loop below indexes into them.
    ASSERT_EQ(lines.size(), 2000u);
    // Samples six lines spread over the file: 0, 397, 794, 1191, 1588 and 1985.
    for (int i = 0; i < 2000; i += 397)
        EXPECT_EQ(nlohmann::json::parse(lines[i])["event"].get<std::string>(), "e" + std::to_string(i));
}

TEST_F(AnalyticsFileTest, AnUnwritableFolderLogsOnceAndTheGameGoesOn) {
    // A regular file where the data folder should be: nothing can be created under it.
    { std::ofstream(dir / "blocker") << "x"; }
    // Creating this folder fails because its parent is a regular file.
    engine::DataFolder::SetPath(dir / "blocker" / "data");
    {
        AnalyticsFile analytics;
        EXPECT_NO_THROW({
            for (int i = 0; i < 5; ++i) {
                analytics.DesignEvent("GameLaunched");
                analytics.Flush();
            }
            analytics.AdEvent(AdAction::Show, AdType::Banner, "VORN", "DEFAULT");
        });
        analytics.Flush();
        // Six events and six flushes have failed by now, yet only one error is logged. Otherwise a
        // full session on such a device would flood the log.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find((dir / "blocker" / "data" / "analytics.jsonl").string()), std::string::npos);

        // Once the folder can be written again, events arrive again.
        fs::remove(dir / "blocker");
        // The same object recovers without being created again, and makes the missing folders
        // itself.
        analytics.DesignEvent("Back");
        analytics.Flush();
    }
    // Only the new event is in the file. Those sent while the folder was unwritable are dropped,
    // not kept for later.
    EXPECT_EQ(Lines(dir / "blocker" / "data" / "analytics.jsonl"),
              std::vector<std::string>{R"({"t":0,"kind":"design","event":"Back"})"});
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnalyticsFileTest, AFifoInPlaceOfTheFileNeitherHangsTheGameNorItsExit) {
    const fs::path file = dir / "analytics.jsonl";
    // Opening a FIFO for writing normally blocks until something opens it for reading, and nothing
    // does here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    {
        AnalyticsFile analytics;
        analytics.DesignEvent("GameLaunched");
        // Flush comes back with true although the event could not be stored. The failure shows up
        // in the log instead.
        EXPECT_TRUE(analytics.Flush());
        // Leaves one more event for the destructor, so that the way out is tested as well as
        // Flush. Both failures together log one error.
        analytics.DesignEvent("Later");
    }
    // Nothing reads the FIFO, so a blocking open would never have returned.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
}

TEST_F(AnalyticsFileTest, ATornLastLineIsNeverGluedToTheNextEvent) {
    const fs::path file = dir / "analytics.jsonl";
    // What a full disk leaves: the last append stopped inside a line.
    {
        // The two literals around the newline form one complete line and a tail without a line
        // end.
        std::ofstream(file, std::ios::binary) << R"({"t":1,"kind":"design","event":"A"})"
                                                 "\n"
                                                 R"({"t":2,"kind":"des)";
    }
    {
        AnalyticsFile analytics;
        // The first write after opening has to end the torn line first. Without that, B would be
        // joined to the tail and both would be unreadable.
        analytics.DesignEvent("B");
    }
    auto lines = Lines(file);
    // The torn text is kept as a line of its own, so nothing already in the file is rewritten.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"t":2,"kind":"des)");
    EXPECT_EQ(lines[2], R"({"t":0,"kind":"design","event":"B"})");
    // A reader of the file sees only whole lines.
    EXPECT_EQ(AnalyticsFile::ReadLines(file), (std::vector<std::string>{R"({"t":1,"kind":"design","event":"A"})",
                                                                        R"({"t":0,"kind":"design","event":"B"})"}));

    // A torn tail with no newline after it is skipped as well.
    { std::ofstream(file, std::ios::binary | std::ios::app) << R"({"t":3,"ki)"; }
    // The count stays at two, A and B, although the raw file now has four lines.
    EXPECT_EQ(AnalyticsFile::ReadLines(file).size(), 2u);
}

}  // namespace
