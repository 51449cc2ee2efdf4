// Fuzzes settings.json: the bytes become the file, the store reads it on
// first use, takes a change and saves. Whatever the file held, the value
// just saved must come back after a fresh read, and the keys it read must
// keep their types.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SettingsStore;
    UseEmptyDataFolder("settings");
    std::string why;
    if (!engine::DataFolder::WriteTextAtomic(SettingsStore::kFileName,
                                             std::string_view(reinterpret_cast<const char*>(data), size), &why))
        __builtin_trap();

    SettingsStore::ResetForTests();
    const int found = SettingsStore::GetInt("_areaFoundCount", -7);
    const float composer = SettingsStore::GetFloat("ComposerX", 0.25f);
    if (!std::isfinite(composer)) __builtin_trap();  // the file cannot hold anything else
    const std::string label = SettingsStore::GetString("label");
    SettingsStore::SetInt("firstTimeAds", 1);
    SettingsStore::SetString("label", label + "\xff");  // bad UTF-8 must not stop the save
    if (!SettingsStore::Save()) __builtin_trap();

    SettingsStore::ResetForTests();
    if (SettingsStore::GetInt("firstTimeAds") != 1) __builtin_trap();
    if (SettingsStore::GetInt("_areaFoundCount", -7) != found) __builtin_trap();
    if (SettingsStore::GetFloat("ComposerX", 0.25f) != composer) __builtin_trap();
    SettingsStore::ResetForTests();
    return 0;
}
