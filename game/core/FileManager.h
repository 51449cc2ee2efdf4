// Whole-file reads and writes of the game's own files (the save file) in the
// persistent data folder. Writes replace the file atomically; failures log
// one line with the full path and the reason and never throw.
//
// Given a check (what a good file looks like), a file is kept: the last good
// copy stays beside it as a backup, a file that fails the check is moved
// aside instead of overwritten, and loading falls back to the backup
// (engine::KeptFile).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/storage/KeptFile.h"

namespace game {

class FileManager {
public:
    // A save of the whole town is a few kilobytes; anything near this is a
    // damaged or planted file and is not read.
    static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;

    // True once the file holds exactly a_FileContents. On failure logs
    // "Failed to write to {0} with exception {1}"; the old file stays as it was.
    static bool WriteToFile(std::string_view a_FileName, std::string_view a_FileContents,
                            const engine::KeptFile::Check& keep = {});

    // The whole file into result. False with an empty result on any failure; a
    // missing file is silent, a file that is too large or unreadable logs one line.
    static bool LoadFromFile(std::string_view a_FileName, std::string& result);

    // Runs `keep` on the file, else on its backup (see above); true when one
    // of them passed it.
    static bool LoadKeptFile(std::string_view a_FileName, const engine::KeptFile::Check& keep);

    // The file and its backup. A missing file is no failure. Otherwise logs
    // "Failed to delete {0} with exception {1}".
    static void DeleteFile(std::string_view a_FileName);
};

}  // namespace game
