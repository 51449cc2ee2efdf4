// A game killed while it saves, a few hundred times: the save and its backup
// always load, each holds a whole record (the one before or the one being
// written), and the settings reach the disk with them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeptFile.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/core/SaveData.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

namespace {

// The coins of the record in `name`, or -1 when it is missing or unreadable.
int CoinsIn(const std::string& name) {
    std::string text;
    if (!engine::DataFolder::ReadText(name, text)) return -1;
    game::SaveData d;
    std::string why;
    return d.LoadFromJson(text, &why) ? d.coins : -1;
}

}  // namespace

TEST(SaveKill, EveryKillLeavesAWholeSaveAndAWholeBackup) {
    testing_support::SceneFixture s;
    engine::Log::SetStderrEnabled(false);
    s.world.BeginBatch();
    auto& gc = testing_support::SpawnTownController(s.world);
    s.world.EndBatch();
    s.Frame();
    gc.coins = 1;
    engine::SettingsStore::SetInt("_areaFoundCount", 1);
    gc.SaveJsonData();
    gc.SaveJsonData();

    std::mt19937 random(13);
    int lastSaved = 1, lastSettings = 1, kills = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game goes on from its save, and saves again and again.
            for (int coins = lastSaved + 1;; ++coins) {
                gc.coins = coins;
                engine::SettingsStore::SetInt("_areaFoundCount", coins);
                gc.SaveJsonData();
            }
        }
        // A save syncs twice (backup, then save); the kill lands anywhere in
        // the first few of them.
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;

        SCOPED_TRACE("round " + std::to_string(round));
        const int saved = CoinsIn("QXDataV3.dat");
        const int backup = CoinsIn("QXDataV3.dat.bak");
        ASSERT_GE(saved, lastSaved) << "the save is whole and never goes back";
        ASSERT_TRUE(backup == saved || backup == saved - 1) << "backup " << backup << ", save " << saved;
        engine::SettingsStore::ResetForTests();
        const int settings = engine::SettingsStore::GetInt("_areaFoundCount", -1);
        // The settings are written just after the save: whole, never ahead of
        // it, never going back.
        ASSERT_TRUE(settings >= lastSettings && settings <= saved) << "settings " << settings << ", save " << saved;
        lastSettings = settings;
        lastSaved = saved;
    }
    EXPECT_EQ(kills, 200);
    EXPECT_GT(lastSaved, 20) << "the children got to save";

    // What the killed writers left behind goes at the next start.
    engine::DataFolder::SetPath(s.dir.path());
    engine::DataFolder::RemoveStaleTemporaries();
    for (auto& e : std::filesystem::directory_iterator(s.dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    engine::Log::SetStderrEnabled(true);
}
