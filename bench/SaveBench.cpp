// What one save and one load of a whole town cost: the record with 60
// unlockables turned into text, replaced on disk with its syncs, read back and
// parsed. The folder is the system temp folder (TMPDIR), so point TMPDIR at
// the disk you care about.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/core/FileManager.h"
#include "game/core/SaveData.h"

namespace {

game::SaveData TownOf60() {
    game::SaveData d;
    d.coins = 12345;
    d.levelMachine = {4, 2};
    d.retentionPlayTime = 5400;
    for (int i = 0; i < 60; ++i) {
        d.unlockeablesData.push_back(
            {"Unlockable_Zone" + std::to_string(i / 5) + "_" + std::to_string(i), i * 10 % 70, i % 3 == 0, i % 4 == 0});
    }
    return d;
}

// A private data folder for the length of one benchmark.
struct TempFolder {
    std::filesystem::path dir;
    std::filesystem::path previous = engine::DataFolder::Path();
    TempFolder() {
        dir = std::filesystem::temp_directory_path() / ("rb-bench-" + std::to_string(::getpid()));
        engine::DataFolder::SetPath(dir);
    }
    ~TempFolder() {
        engine::DataFolder::SetPath(previous);
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveThenLoad(benchmark::State& state) {
    TempFolder folder;
    const game::SaveData town = TownOf60();
    std::string text;
    for (auto _ : state) {
        game::FileManager::WriteToFile(game::SaveData::kSaveFileName, town.ToJson());
        game::FileManager::LoadFromFile(game::SaveData::kSaveFileName, text);
        game::SaveData loaded;
        loaded.LoadFromJson(text);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMicrosecond);

// The same without the disk: how much of the figure above is ours.
void BM_ToJsonThenParse(benchmark::State& state) {
    const game::SaveData town = TownOf60();
    for (auto _ : state) {
        std::string text = town.ToJson();
        game::SaveData loaded;
        loaded.LoadFromJson(text);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_ToJsonThenParse)->Unit(benchmark::kMicrosecond);

}  // namespace
