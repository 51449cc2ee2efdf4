// Files that hold progress (the save, the settings): written through the data
// folder's atomic replace with the last good copy kept beside them as
// "<name>.bak", and read with that backup as the fallback. A file that cannot
// be read is moved aside under a new name (DataFolder::MoveAside), never
// overwritten, so a damaged save costs at most the progress since the save
// before it.
//
// What "can be read" means is the caller's: a check that parses the text
// (and usually keeps what it parsed). Missing is not damaged: a file that is
// not there (a new game, or deleted on purpose) loads nothing, backup or not.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/DataFolder.h"

namespace engine {

class KeptFile {
public:
    // True when the text is a good file; otherwise false with a short reason.
    using Check = std::function<bool(std::string_view text, std::string& why)>;

    static std::string BackupName(std::string_view name);

    enum class From { Nothing, File, Backup };
    // Reads `name`; when it exists but fails (not a regular file, over
    // maxBytes, refused by the check) it is moved aside (one log line with its
    // new name) and the backup is read instead (one log line saying so) and
    // written back under `name`. A backup that fails too is moved aside as
    // well. The check's last successful call saw the text that was loaded.
    static From Read(std::string_view name, const Check& check, size_t maxBytes = DataFolder::kDefaultMaxBytes);

    // Copies the file now on disk to the backup when it passes the check,
    // moves it aside when it does not, then replaces it with `text`. With
    // keepBackup false the old backup is deleted instead (a deliberate fresh
    // start must not come back). Failure text in `reason`, nothing logged.
    static bool Write(std::string_view name, std::string_view text, const Check& check, std::string* reason,
                      bool keepBackup = true, size_t maxBytes = DataFolder::kDefaultMaxBytes);

    // The file and its backup; a missing one is no failure.
    static bool Delete(std::string_view name, std::string* reason = nullptr);
};

}  // namespace engine
