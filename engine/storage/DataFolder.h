// The persistent data folder: the one place where the game keeps files between
// runs (the save file, settings.json, analytics and notification logs). Every
// write replaces the whole file atomically, so a crash or a power cut leaves
// either the old file or the new one, never half of either.
//
// Where it is: the path given with SetPath (the command line's --data-dir),
// else $XDG_DATA_HOME/rubbleton, else ~/.local/share/rubbleton. The folder is
// created on the first write, not before.
//
// File names are plain names inside the folder ("QXDataV3.dat"); a name with a
// path separator or ".." is refused, so game data can never reach outside.
// Only regular files are read, and opening never blocks: a FIFO or a device
// in place of a file is refused at once. Temporary files carry the process id
// and a sequence number, so two copies of the game on one folder never write
// into each other's, and leftovers of dead processes are removed at the
// first write. Failures log one error line with the full path and the reason
// and return false; nothing throws. Main thread only; calls block for the
// file operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Reads above this size are refused unless a caller asks for another cap.
    static constexpr size_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    // An empty path goes back to the default location.
    static void SetPath(std::filesystem::path path);
    // The folder in use; the default is worked out on first call, not created.
    static const std::filesystem::path& Path();
    // Path() joined with `name`; empty when the name is refused.
    static std::filesystem::path FullPath(std::string_view name);

    // True for a plain file name: not empty, not "." or "..", no '/', '\\',
    // ".." or NUL in it.
    static bool IsValidName(std::string_view name);

    enum class ReadStatus { Ok, Missing, Failed };
    // Reads the whole file into `out`; on failure the reason goes to `reason`
    // and nothing is logged. `out` is empty unless the result is Ok.
    static ReadStatus Read(std::string_view name, std::string& out, size_t maxBytes, std::string* reason);

    // Reads the whole file into `out`. A missing file returns false without a
    // log line (it is the normal state before the first save); a file larger
    // than `maxBytes` or one that cannot be read returns false with one line.
    // `out` is empty whenever the result is false.
    static bool ReadText(std::string_view name, std::string& out, size_t maxBytes = kDefaultMaxBytes);

    // Temporary file in the same folder (created new, never through a link),
    // write, fsync, rename over the old file, fsync the folder. On failure the old file is untouched and the
    // temporary file is gone. With `reason` given the failure text goes there
    // and the caller logs it in its own words; otherwise one error line is
    // logged here.
    static bool WriteTextAtomic(std::string_view name, std::string_view text, std::string* reason = nullptr);

    // The same atomic replace for a file anywhere (a chart the command line
    // asked for): the folder must exist; nothing is created but the file and
    // its temporary. `reason` as for WriteTextAtomic.
    static bool ReplaceFile(const std::filesystem::path& path, std::string_view text, std::string* reason = nullptr);

    // Deleting a missing file succeeds. `reason` as for WriteTextAtomic.
    static bool Delete(std::string_view name, std::string* reason = nullptr);

    static bool Exists(std::string_view name);

    // Files replaced or deleted so far in this run. A platform whose folder
    // lives in memory (the web page's) copies it to lasting storage when
    // this moves.
    static uint64_t Changes();

    // Renames a file that cannot be read out of the way, to
    // "<name>.damaged-<n>" with n one above the highest in use, and keeps
    // only the newest kKeptDamaged of them. Returns the new name, or an empty
    // string with the reason in `why`.
    static constexpr int kKeptDamaged = 3;
    static std::string MoveAside(std::string_view name, std::string& why);

    // Removes temporary files of processes that are gone (a crash mid-write).
    // Runs by itself before the first write to a folder; public for tests.
    static void RemoveStaleTemporaries();

    // Creates the folder if needed and proves it takes a new file (the
    // command line's check of --data-dir). `reason` as for WriteTextAtomic.
    static bool EnsureWritable(std::string* reason = nullptr);
};

}  // namespace engine
