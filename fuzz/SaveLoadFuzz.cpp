// Fuzzes the save file through the real load path: the bytes become
// QXDataV3.dat (and, after a "\n--backup--\n" line, its backup), a game
// controller with one unlockable is created on that data folder and loads
// them as at start-up, then saves. Whatever it loaded, the file it writes
// must read back as a save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/ProgressionTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "fuzz/ScratchFolder.h"
#include "game/core/GameController.h"
#include "game/core/SaveData.h"
#include "game/events/EventsManager.h"

namespace {

void Put(std::string_view name, std::string_view text) {
    std::string why;
    engine::DataFolder::Delete(name);
    if (!engine::DataFolder::WriteTextAtomic(name, text, &why)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    engine::Analytics::Install(std::make_shared<engine::RecordingAnalytics>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view save = input, backup;
    constexpr std::string_view kSplit = "\n--backup--\n";
    if (size_t at = input.find(kSplit); at != std::string_view::npos) {
        save = input.substr(0, at);
        backup = input.substr(at + kSplit.size());
    }

    UseEmptyDataFolder("save");
    engine::SettingsStore::ResetForTests();
    Put(game::SaveData::kSaveFileName, save);
    if (!backup.empty()) Put("QXDataV3.dat.bak", backup);

    {
        engine::World world;
        world.CreateGameObject("EventsManager").AddComponent<game::EventsManager>();
        world.BeginBatch();
        content::UnlockablePadOptions pad;
        pad.name = "Bridge0";
        pad.isHidden = false;
        world.Instantiate(content::UnlockablePad(pad), {});
        auto& gc = world.CreateGameObject("GameController").AddComponent<game::GameController>();
        gc.upgradeDataRun.resize(6);
        gc.upgradeDataBackpack.resize(10);
        gc.upgradeDataVacuum.resize(11);
        gc.upgradeDataCoinMachine.resize(10);
        world.EndBatch();
        world.Step(1.0f / 60.0f);
        world.Step(1.5f);  // a long frame: play time and the ladder move on
        gc.SaveJsonData();
    }

    std::string text, why;
    if (!engine::DataFolder::ReadText(game::SaveData::kSaveFileName, text)) __builtin_trap();
    game::SaveData reread;
    if (!reread.LoadFromJson(text, &why)) __builtin_trap();
    return 0;
}
