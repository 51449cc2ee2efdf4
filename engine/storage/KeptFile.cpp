#include "engine/storage/KeptFile.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Reads one file and runs the check. Missing stays Missing; any other way of
// not being a good file is Failed with the reason.
DataFolder::ReadStatus ReadChecked(std::string_view name, const KeptFile::Check& check, size_t maxBytes,
                                   std::string& text, std::string& why) {
    auto status = DataFolder::Read(name, text, maxBytes, &why);
    if (status != DataFolder::ReadStatus::Ok) return status;
    if (!check(text, why)) {
        if (why.empty()) why = "not a valid file";
        return DataFolder::ReadStatus::Failed;
    }
    return status;
}

std::string PathText(std::string_view name) { return DataFolder::FullPath(name).string(); }

// One line either way; the new name, or empty when the file stays put.
std::string MoveAsideAndSay(std::string_view name, const std::string& why) {
    std::string moveWhy;
    std::string newName = DataFolder::MoveAside(name, moveWhy);
    if (!newName.empty())
        Log::Error(Format("[DataFolder] {0} cannot be read ({1}); moved aside to {2}", {PathText(name), why, newName}));
    else
        Log::Error(
            Format("[DataFolder] {0} cannot be read ({1}) and stays where it is: {2}", {PathText(name), why, moveWhy}));
    return newName;
}

}  // namespace

std::string KeptFile::BackupName(std::string_view name) { return std::string(name) + ".bak"; }

KeptFile::From KeptFile::Read(std::string_view name, const Check& check, size_t maxBytes) {
    std::string text, why;
    auto status = ReadChecked(name, check, maxBytes, text, why);
    if (status == DataFolder::ReadStatus::Ok) return From::File;
    if (status == DataFolder::ReadStatus::Missing) return From::Nothing;
    MoveAsideAndSay(name, why);

    const std::string backup = BackupName(name);
    status = ReadChecked(backup, check, maxBytes, text, why);
    if (status == DataFolder::ReadStatus::Ok) {
        // Put it back in place at once: a kill before the next save must not
        // find the file missing (which reads as a new game).
        std::string restoreWhy;
        bool restored = DataFolder::WriteTextAtomic(name, text, &restoreWhy);
        Log::Warn(Format("[DataFolder] loaded the backup {0} in place of {1}{2}",
                         {PathText(backup), std::string(name), restored ? "" : " (not restored: " + restoreWhy + ")"}));
        return From::Backup;
    }
    if (status == DataFolder::ReadStatus::Failed) MoveAsideAndSay(backup, why);
    return From::Nothing;
}

bool KeptFile::Write(std::string_view name, std::string_view text, const Check& check, std::string* reason,
                     bool keepBackup, size_t maxBytes) {
    const std::string backup = BackupName(name);
    std::string old, why;
    auto status = ReadChecked(name, check, maxBytes, old, why);
    if (status == DataFolder::ReadStatus::Failed) {
        // Never write over what we could not read.
        if (MoveAsideAndSay(name, why).empty()) {
            if (reason) *reason = "the file there cannot be read and cannot be moved aside";
            return false;
        }
    } else if (status == DataFolder::ReadStatus::Ok && keepBackup) {
        // A failed backup costs the fallback, not the save: say so and go on.
        std::string backupWhy;
        if (!DataFolder::WriteTextAtomic(backup, old, &backupWhy))
            Log::Warn(Format("[DataFolder] {0}: backup not written: {1}", {PathText(backup), backupWhy}));
    }
    if (!keepBackup) DataFolder::Delete(backup);
    return DataFolder::WriteTextAtomic(name, text, reason);
}

bool KeptFile::Delete(std::string_view name, std::string* reason) {
    bool ok = DataFolder::Delete(name, reason);
    return DataFolder::Delete(BackupName(name), reason) && ok;
}

}  // namespace engine
