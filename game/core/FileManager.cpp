#include "game/core/FileManager.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace game {

namespace {

std::string FullPathText(std::string_view name) {
    return (engine::DataFolder::Path() / std::string(name)).string();
}

}  // namespace

bool FileManager::WriteToFile(std::string_view a_FileName, std::string_view a_FileContents) {
    std::string reason;
    if (engine::DataFolder::WriteTextAtomic(a_FileName, a_FileContents, &reason)) return true;
    engine::Log::Error(engine::Format("Failed to write to {0} with exception {1}", {FullPathText(a_FileName), reason}));
    return false;
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result) {
    return engine::DataFolder::ReadText(a_FileName, result, kMaxFileBytes);
}

void FileManager::DeleteFile(std::string_view a_FileName) {
    std::string reason;
    if (engine::DataFolder::Delete(a_FileName, &reason)) return;
    engine::Log::Error(engine::Format("Failed to delete {0} with exception {1}", {FullPathText(a_FileName), reason}));
}

}  // namespace game
