// The save file's exact bytes, its reading rules, and damaged files that must
// load as nothing (or as defaults) without a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/core/FileManager.h"
#include "game/core/SaveData.h"

namespace fs = std::filesystem;
using game::FileManager;
using game::SaveData;

namespace {

// Checks the save record's text form in both directions, then its trip through a real file. This
// line is the reference for a default record, while Played supplies a record that differs from it
// everywhere, so lost or leftover values show. A load either fails, leaving the record as it was
// and logging one line, or succeeds by starting from defaults and taking over each usable value.
// The file tests point the data folder at a temporary directory and capture log lines to tell
// silent outcomes from reported ones.
constexpr const char* kNewGameLine =
    R"({"coins":0,"levelSpeed":0,"levelVacuum":0,"levelBackpack":0,"levelIS":0,"levelMachine":[0,0],)"
    R"("levelMachineC":0,"levelBurnMachine":0,"trash":0,"metal":0,"papel":0,"plastico":0,"organico":0,)"
    R"("tutorialStatus":0,"incrementalGiftCoins":50,"playerHat":0,"playerBag":0,"playerGlass":0,)"
    R"("playerCloth":0,"playerHead":0,"playerBody":0,"playerVehicle":0,"staticUnlockIDCount":0,"playTime":0,)"
    R"("retentionPlayTime":0,"progressionEventState":0,"configHaptics":true,"configJoystick":true,)"
    R"("configAntiAliasing":false,"helperCoinMachineCont":0,"isSoundOn":true,"unlockeablesData":[]})";

// Every field away from its new-record value, so a member that is not
// written or not read shows up as a difference.
SaveData Played() {
    // The loop gives each listed int its own number, from 101 for coins to 126 for
    // helperCoinMachineCont, so two members swapped in writing or reading also show up. A new int
    // field must be added to the list to be covered.
    SaveData d;
    int n = 1;
    for (int* f : {&d.coins,
                   &d.levelSpeed,
                   &d.levelVacuum,
                   &d.levelBackpack,
                   &d.levelIS,
                   &d.levelMachineC,
                   &d.levelBurnMachine,
                   &d.trash,
                   &d.metal,
                   &d.papel,
                   &d.plastico,
                   &d.organico,
                   &d.tutorialStatus,
                   &d.incrementalGiftCoins,
                   &d.playerHat,
                   &d.playerBag,
                   &d.playerGlass,
                   &d.playerCloth,
                   &d.playerHead,
                   &d.playerBody,
                   &d.playerVehicle,
                   &d.staticUnlockIDCount,
                   &d.playTime,
                   &d.retentionPlayTime,
                   &d.progressionEventState,
                   &d.helperCoinMachineCont}) {
        *f = 100 + n++;
    }
    // Overrides the loop's value to carry the largest int through the round trip; the -1 below
    // does the same for a negative number.
    d.coins = INT_MAX;
    d.tutorialStatus = -1;
    d.levelMachine = {3, 7};
    d.configHaptics = false;
    d.configJoystick = false;
    d.configAntiAliasing = true;
    d.isSoundOn = false;
    // The names exercise quotes, a backslash, non-ASCII letters, control characters and an empty
    // string; the costs include zero and the smallest int.
    d.unlockeablesData = {
        {"Bridge_1", 0, true, false},
        {"Store \"Metal\" \\ ünï\n\t\x01", 35, false, true},
        {"", INT_MIN, true, true},
    };
    return d;
}

TEST(SaveData, NewRecordWritesTheExactLine) {
    EXPECT_EQ(SaveData{}.ToJson(), kNewGameLine);

    SaveData d;
    d.unlockeablesData.push_back({"Bridge_1", 0, true, false});
    d.unlockeablesData.push_back({"Store_Papel", 110, false, true});
    std::string expected = kNewGameLine;
    // The reference line ends in the three characters "[]}", so replacing them swaps the empty
    // list for a filled one and leaves the rest byte for byte.
    expected.replace(expected.size() - 3, 3,
                     R"([{"idStr":"Bridge_1","cost":0,"isUnlocked":true,"isHidden":false},)"
                     R"({"idStr":"Store_Papel","cost":110,"isUnlocked":false,"isHidden":true}]})");
    EXPECT_EQ(d.ToJson(), expected);
}

TEST(SaveData, RoundTripKeepsEveryFieldAndTheKeyOrder) {
    const SaveData played = Played();
    const std::string text = played.ToJson();
    EXPECT_EQ(text.find_first_of("\n\r\t\x01"), std::string::npos);  // one line: control characters escaped

    SaveData loaded;
    ASSERT_TRUE(loaded.LoadFromJson(text));
    EXPECT_EQ(loaded.ToJson(), text);
    // Equal text alone could hide an error made the same way in writing and reading, so the
    // awkward name is also compared in memory.
    EXPECT_EQ(loaded.unlockeablesData[1].idStr, played.unlockeablesData[1].idStr);
    EXPECT_EQ(loaded.unlockeablesData[2].cost, INT_MIN);

    // Keys come out in field order, the same order as a new game's line.
    auto keys = [](const std::string& s) {
        std::vector<std::string> k;
        // ordered_json keeps keys in the order they appear in the text. The plain json type sorts
        // them, which would make this comparison pass for any field order.
        const auto doc = nlohmann::ordered_json::parse(s);
        for (auto& [key, v] : doc.items()) k.push_back(key);
        return k;
    };
    EXPECT_EQ(keys(text), keys(kNewGameLine));
}

TEST(SaveData, BadUtf8InANameStillWritesAReadableFile) {
    SaveData d;
    d.unlockeablesData.push_back({"Zone\xff\xc3", 5, false, false});
    SaveData back;
    ASSERT_TRUE(back.LoadFromJson(d.ToJson()));
    ASSERT_EQ(back.unlockeablesData.size(), 1u);
    // Each bad byte becomes its own replacement character, EF BF BD: 0xff is never valid, and 0xc3
    // is a lead byte with nothing after it.
    EXPECT_EQ(back.unlockeablesData[0].idStr, "Zone\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(back.unlockeablesData[0].cost, 5);
}

TEST(SaveData, MissingMembersTakeNewRecordValuesAndUnknownOnesAreDropped) {
    // Starting from a filled record makes leftovers visible: incrementalGiftCoins, for one, must
    // go from 114 back to 50, not stay or drop to zero.
    SaveData d = Played();
    ASSERT_TRUE(d.LoadFromJson(R"({"oldVersionField":[1,{"x":2}],"levelSpeed":4,"coins":9})"));
    EXPECT_EQ(d.coins, 9);
    EXPECT_EQ(d.levelSpeed, 4);
    // Everything else is as a new game has it, not as the record held before.
    SaveData expected;
    expected.coins = 9;
    expected.levelSpeed = 4;
    EXPECT_EQ(d.ToJson(), expected.ToJson());
    EXPECT_EQ(d.ToJson().find("oldVersionField"), std::string::npos);

    // Unlockable entries with members missing take the entry's defaults.
    ASSERT_TRUE(d.LoadFromJson(R"({"unlockeablesData":[{"idStr":"A"},{"cost":3,"isHidden":true}]})"));
    ASSERT_EQ(d.unlockeablesData.size(), 2u);
    EXPECT_EQ(d.unlockeablesData[0].idStr, "A");
    EXPECT_EQ(d.unlockeablesData[0].cost, 0);
    EXPECT_FALSE(d.unlockeablesData[0].isUnlocked);
    EXPECT_EQ(d.unlockeablesData[1].idStr, "");
    EXPECT_EQ(d.unlockeablesData[1].cost, 3);
    EXPECT_TRUE(d.unlockeablesData[1].isHidden);
}

TEST(SaveData, DamagedTextNeverCrashes) {
    // One damaged input with its expected result. The check runs only when loads is true; failing
    // cases are compared with the record's earlier text instead.
    struct Case {
        std::string name;
        std::string text;
        bool loads;                                  // false: record untouched
        std::function<void(const SaveData&)> check;  // when it loads
    };
    auto none = [](const SaveData&) {};
    // The nul case passes its length, 12, because a string built from the bare literal would stop
    // at the nul and test a different input. The deep nesting cases would exhaust the stack of a
    // parser that recurses per bracket; when the brackets are closed, the unknown member is
    // skipped and the coins after it still load.
    const std::vector<Case> cases = {
        {"empty", "", false, none},
        {"not json", "QXDataV3 but not json", false, none},
        {"cut short", R"({"coins":5,"levelMachine":[1,)", false, none},
        {"trailing garbage", R"({"coins":5}xyz)", false, none},
        {"array at top", "[1,2,3]", false, none},
        {"number at top", "42", false, none},
        {"null", "null", false, none},
        {"nul byte", std::string("{\"coins\":5\0}", 12), false, none},
        // A byte that is not UTF-8 costs only the text it sits in.
        {"bad utf-8", "{\"coins\":4,\"old\":\"a\xff\",\"unlockeablesData\":[{\"idStr\":\"B\xc3\"}]}", true,
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 4);
             ASSERT_EQ(d.unlockeablesData.size(), 1u);
             EXPECT_EQ(d.unlockeablesData[0].idStr, "B\xEF\xBF\xBD");
         }},
        {"unclosed deep nesting", std::string(200000, '['), false, none},
        {"closed deep nesting", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"coins\":3}", true,
         [](const SaveData& d) { EXPECT_EQ(d.coins, 3); }},
        {"wrong scalar types",
         R"({"coins":"12","levelSpeed":1.5,"levelVacuum":null,"configHaptics":0,"isSoundOn":"false","trash":true})",
         true, [](const SaveData& d) { EXPECT_EQ(d.ToJson(), SaveData{}.ToJson()); }},
        {"outside 32 bits",
         R"({"coins":99999999999,"metal":-99999999999,"papel":18446744073709551615,"trash":2147483647,"organico":-2147483648})",
         true,
         [](const SaveData& d) {
             // A number that does not fit takes the default; it is neither clamped nor wrapped.
             // Wrapping would turn 18446744073709551615 into -1. The two exact limits below still
             // load.
             EXPECT_EQ(d.coins, 0);
             EXPECT_EQ(d.metal, 0);
             EXPECT_EQ(d.papel, 0);
             EXPECT_EQ(d.trash, INT_MAX);
             EXPECT_EQ(d.organico, INT_MIN);
         }},
        // In-range nonsense loads as written; clamping happens where it is used.
        {"negative and huge levels", R"({"levelSpeed":-3,"levelVacuum":1000000})", true,
         [](const SaveData& d) {
             EXPECT_EQ(d.levelSpeed, -3);
             EXPECT_EQ(d.levelVacuum, 1000000);
         }},
        {"levelMachine short", R"({"levelMachine":[4]})", true,
         [](const SaveData& d) {
             // The list is brought to two entries whatever its input length: missing ones become
             // 0, and extra ones are cut off in the case with four.
             EXPECT_EQ(d.levelMachine, (std::vector<int>{4, 0}));
         }},
        {"levelMachine empty", R"({"levelMachine":[]})", true,
         [](const SaveData& d) {
             EXPECT_EQ(d.levelMachine, (std::vector<int>{0, 0}));
         }},
        {"levelMachine long", R"({"levelMachine":[1,2,3,4]})", true,
         [](const SaveData& d) {
             EXPECT_EQ(d.levelMachine, (std::vector<int>{1, 2}));
         }},
        {"levelMachine bad entries", R"({"levelMachine":["a",2]})", true,
         [](const SaveData& d) {
             // A bad entry becomes 0 in its own slot, so the 2 after it stays at index 1 and does
             // not move to another machine.
             EXPECT_EQ(d.levelMachine, (std::vector<int>{0, 2}));
         }},
        {"levelMachine not an array", R"({"levelMachine":{"0":5}})", true,
         [](const SaveData& d) {
             EXPECT_EQ(d.levelMachine, (std::vector<int>{0, 0}));
         }},
        {"unlockables not an array", R"({"unlockeablesData":{"idStr":"A"}})", true,
         [](const SaveData& d) { EXPECT_TRUE(d.unlockeablesData.empty()); }},
        {"unlockable entries of the wrong kind",
         R"({"unlockeablesData":[1,"x",null,[],{"idStr":"A","cost":"9","isUnlocked":1}]})", true,
         [](const SaveData& d) {
             // Of five entries, the four that are not objects are dropped without leaving blanks.
             // The object stays, and its wrongly typed members fall back one by one: cost "9"
             // gives 0 and isUnlocked 1 gives false.
             ASSERT_EQ(d.unlockeablesData.size(), 1u);
             EXPECT_EQ(d.unlockeablesData[0].idStr, "A");
             EXPECT_EQ(d.unlockeablesData[0].cost, 0);
             EXPECT_FALSE(d.unlockeablesData[0].isUnlocked);
         }},
    };

    std::vector<std::string> lines;
    engine::Log::SetStderrEnabled(false);
    // The sink copies each line, since a string_view does not own its text. It refers to the local
    // vector, so it has to be removed before this test returns.
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // A fresh filled record per case keeps one input's result from leaking into the next and
        // makes an unwanted reset visible after a failed load.
        SaveData d = Played();
        const std::string before = d.ToJson();
        EXPECT_EQ(d.LoadFromJson(c.text), c.loads);
        if (c.loads) {
            c.check(d);
            // Values replaced by defaults are not reported; only a load that fails as a whole
            // logs.
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(d.levelMachine.size(), SaveData::kMachineCount);
        } else {
            EXPECT_EQ(d.ToJson(), before);
            EXPECT_EQ(lines.size(), 1u);
        }
    }
    engine::Log::RemoveSink(sink);
    engine::Log::SetStderrEnabled(true);
}

// ---------------------------------------------------------------- the file

class FileManagerTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> lines;

    void SetUp() override {
        static int counter = 0;
        // Process id plus counter gives each test its own folder, even when several test processes
        // run at once. Anything left there under the same name is removed first.
        dir = fs::temp_directory_path() / ("rb-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        // Read before SetPath replaces it, so that TearDown can put the earlier folder back for
        // other tests in the process.
        previous_ = engine::DataFolder::Path();
        engine::DataFolder::SetPath(dir);
        engine::Log::SetStderrEnabled(false);
        sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must go before the fixture is destroyed.
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
        engine::DataFolder::SetPath(previous_);
        fs::remove_all(dir);
    }

private:
    fs::path previous_;
    int sink_ = 0;
};

TEST_F(FileManagerTest, SaveAndLoadThroughTheFile) {
    // The old content shows that a failed load clears the output string and does not leave it as
    // it was.
    std::string result = "stale";
    EXPECT_FALSE(FileManager::LoadFromFile(SaveData::kSaveFileName, result));  // first run: no file, no message
    EXPECT_EQ(result, "");

    const SaveData played = Played();
    ASSERT_TRUE(FileManager::WriteToFile(SaveData::kSaveFileName, played.ToJson()));
    ASSERT_TRUE(FileManager::LoadFromFile(SaveData::kSaveFileName, result));
    SaveData loaded;
    ASSERT_TRUE(loaded.LoadFromJson(result));
    EXPECT_EQ(loaded.ToJson(), played.ToJson());

    FileManager::DeleteFile(SaveData::kSaveFileName);
    FileManager::DeleteFile(SaveData::kSaveFileName);  // missing: no failure
    EXPECT_FALSE(fs::exists(dir / SaveData::kSaveFileName));
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileManagerTest, FailuresLogTheirLine) {
    // A non-empty directory under the save file's name makes both operations fail: it cannot be
    // opened for writing, and a plain remove refuses it.
    fs::create_directories(dir / "QXDataV3.dat" / "x");
    const std::string full = (dir / "QXDataV3.dat").string();

    EXPECT_FALSE(FileManager::WriteToFile("QXDataV3.dat", "{}"));
    ASSERT_EQ(lines.size(), 1u);
    // Finding the prefix at position 0 means the line starts with it. The exception text after it
    // varies by platform and is left unchecked.
    EXPECT_EQ(lines[0].rfind("Failed to write to " + full + " with exception ", 0), 0u) << lines[0];

    lines.clear();
    FileManager::DeleteFile("QXDataV3.dat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Failed to delete " + full + " with exception ", 0), 0u) << lines[0];
    // The inner folder must survive, which shows that deleting does not recurse into a directory.
    EXPECT_TRUE(fs::is_directory(dir / "QXDataV3.dat" / "x"));
}

TEST_F(FileManagerTest, HugeFileIsNotRead) {
    fs::create_directories(dir);
    {
        // The inner scope closes the stream, so all the data is on disk before the load below
        // looks at the file.
        std::ofstream out(dir / SaveData::kSaveFileName, std::ios::binary);
        std::string chunk = R"({"coins":1,"pad":")" + std::string(1 << 20, 'a');
        // Five chunks of 1 MiB plus an 18-byte prefix come to just over 5 MiB. The text is not
        // valid JSON, but LoadFromFile only hands text on for parsing, so the refusal comes from
        // the size.
        for (int i = 0; i < 5; ++i) out << chunk;
    }
    std::string result = "stale";
    EXPECT_FALSE(FileManager::LoadFromFile(SaveData::kSaveFileName, result));
    EXPECT_EQ(result, "");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
