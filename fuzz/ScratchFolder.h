// A data folder of its own for each fuzz process, emptied before every input
// so that one input never sees what the last one left.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/DataFolder.h"

inline void UseEmptyDataFolder(std::string_view target) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("rubbleton-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::DataFolder::SetPath(dir);
}
