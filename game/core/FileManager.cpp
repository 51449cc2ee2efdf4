/*
 * Hands whole-file reads, writes and deletes to the engine's storage layer and turns the outcome
 * into a bool or an error line.
 */
#include "game/core/FileManager.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace game {

namespace {

// Serves the error lines only; the storage calls take the bare file name.
std::string FullPathText(std::string_view name) { return (engine::DataFolder::Path() / std::string(name)).string(); }

}  // namespace

bool FileManager::WriteToFile(std::string_view a_FileName, std::string_view a_FileContents,
                              const engine::KeptFile::Check& keep) {
    std::string reason;
    // An empty check, the default argument, selects the plain atomic write; a set one selects the
    // kept write with its backup.
    bool ok = keep ? engine::KeptFile::Write(a_FileName, a_FileContents, keep, &reason, true, kMaxFileBytes)
                   : engine::DataFolder::WriteTextAtomic(a_FileName, a_FileContents, &reason);
    if (ok) return true;
    engine::Log::Error(engine::Format("Failed to write to {0} with exception {1}", {FullPathText(a_FileName), reason}));
    return false;
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result) {
    return engine::DataFolder::ReadText(a_FileName, result, kMaxFileBytes);
}

bool FileManager::LoadKeptFile(std::string_view a_FileName, const engine::KeptFile::Check& keep) {
    // A pass on the backup counts as success too; only Nothing means that neither copy was
    // accepted.
    return engine::KeptFile::Read(a_FileName, keep, kMaxFileBytes) != engine::KeptFile::From::Nothing;
}

void FileManager::DeleteFile(std::string_view a_FileName) {
    std::string reason;
    if (engine::KeptFile::Delete(a_FileName, &reason)) return;
    engine::Log::Error(engine::Format("Failed to delete {0} with exception {1}", {FullPathText(a_FileName), reason}));
}

}  // namespace game
