#include "engine/storage/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path g_path;
bool g_pathResolved = false;
uint64_t g_changes = 0;
bool g_staleRemoved = false;  // RemoveStaleTemporaries has run for the folder in use
uint64_t g_tempSequence = 0;

constexpr std::string_view kDamagedInfix = ".damaged-";
constexpr std::string_view kTempSuffix = ".tmp";

// ".<name>.<pid>.<sequence>.tmp": unique per process and per write.
std::string TempName(std::string_view name) {
    std::string t;
    t.reserve(name.size() + 32);
    t.append(".").append(name).append(".");
    t.append(std::to_string(::getpid())).append(".").append(std::to_string(++g_tempSequence));
    t.append(kTempSuffix);
    return t;
}

// The pid in a temporary name of ours, or 0 when `entry` is not one.
long TempOwner(std::string_view entry) {
    if (entry.size() < 2 || entry[0] != '.' || !entry.ends_with(kTempSuffix)) return 0;
    entry.remove_suffix(kTempSuffix.size());
    auto number = [&](long& out) {
        size_t dot = entry.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == entry.size()) return false;
        auto [p, ec] = std::from_chars(entry.data() + dot + 1, entry.data() + entry.size(), out);
        if (ec != std::errc() || p != entry.data() + entry.size()) return false;
        entry = entry.substr(0, dot);
        return true;
    };
    long sequence = 0, pid = 0;
    if (!number(sequence) || !number(pid) || entry.size() < 2) return 0;
    return pid;
}

std::filesystem::path DefaultPath() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "rubbleton";
    }
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] != '\0') {
        home = pw->pw_dir;
    } else {
        std::error_code ec;
        home = std::filesystem::temp_directory_path(ec);
        if (ec) home = "/tmp";
    }
    return home / ".local" / "share" / "rubbleton";
}

std::string ErrnoText(int err) { return std::strerror(err); }

void Fail(const std::filesystem::path& path, const std::string& what, std::string* reason) {
    if (reason) {
        *reason = what;
        return;
    }
    Log::Error(Format("[DataFolder] {0}: {1}", {path.string(), what}));
}

// The folder entry itself must reach the disk, or a power cut right after the
// rename can bring the old file back. Some file systems cannot sync a
// directory (EINVAL); the rename has happened, so that is not a failed write.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warn(Format("[DataFolder] {0}: cannot open folder to sync: {1}", {folder.string(), ErrnoText(errno)}));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warn(Format("[DataFolder] {0}: folder sync failed: {1}", {folder.string(), ErrnoText(errno)}));
    }
    ::close(fd);
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool MakeFolder(const std::filesystem::path& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = "cannot create folder: " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "not a folder";
        return false;
    }
    return true;
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path path) {
    g_staleRemoved = false;
    if (path.empty()) {
        g_path.clear();
        g_pathResolved = false;
        return;
    }
    // Absolute, so that log lines name the real place and a later change of
    // working folder cannot move the data.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    g_path = ec ? std::move(path) : std::move(absolute);
    g_pathResolved = true;
}

const std::filesystem::path& DataFolder::Path() {
    if (!g_pathResolved) {
        g_path = DefaultPath();
        g_pathResolved = true;
    }
    return g_path;
}

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::filesystem::path DataFolder::FullPath(std::string_view name) {
    if (!IsValidName(name)) return {};
    return Path() / std::filesystem::path(name);
}

DataFolder::ReadStatus DataFolder::Read(std::string_view name, std::string& out, size_t maxBytes, std::string* reason) {
    out.clear();
    std::string why;
    auto fail = [&](std::string what) {
        out.clear();
        if (reason) *reason = std::move(what);
        return ReadStatus::Failed;
    };
    if (!IsValidName(name)) return fail("invalid file name");
    const auto path = FullPath(name);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
    // forever. Regular files ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR: the folder itself is a file, so nothing of ours is there.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        return fail("cannot open: " + ErrnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const std::string tooBig = Format("larger than {0} bytes, not read", {std::to_string(maxBytes)});
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooBig);
    }

    // The size is a hint only: the file may change under us, so read to the
    // end and keep the cap.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (used > maxBytes) {
                ::close(fd);
                return fail(tooBig);
            }
            out.resize(std::min(out.size() * 2 + 4096, maxBytes + 1));
        }
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail("read failed: " + ErrnoText(err));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) return fail(tooBig);
    out.resize(used);
    return ReadStatus::Ok;
}

bool DataFolder::ReadText(std::string_view name, std::string& out, size_t maxBytes) {
    std::string why;
    ReadStatus status = Read(name, out, maxBytes, &why);
    if (status == ReadStatus::Failed)
        Fail(IsValidName(name) ? FullPath(name) : Path() / std::string(name), why, nullptr);
    return status == ReadStatus::Ok;
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text, std::string* reason) {
    if (!IsValidName(name)) {
        Fail(Path() / std::string(name), "invalid file name", reason);
        return false;
    }
    const auto folder = Path();
    const auto path = FullPath(name);
    std::string why;
    if (!MakeFolder(folder, why)) {
        Fail(path, why, reason);
        return false;
    }
    if (!g_staleRemoved) RemoveStaleTemporaries();
    if (!ReplaceFile(path, text, reason)) return false;
    ++g_changes;
    return true;
}

bool DataFolder::ReplaceFile(const std::filesystem::path& path, std::string_view text, std::string* reason) {
    const std::string name = path.filename().string();
    if (!IsValidName(name)) {
        Fail(path, "not a file name", reason);
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // A new temporary per write: O_EXCL and O_NOFOLLOW make sure we write
    // into a file we just made, whatever sits at any other name.
    int fd = -1;
    std::filesystem::path temp;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = folder / TempName(name);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Fail(path, "cannot create temporary file: " + ErrnoText(errno), reason);
        return false;
    }
    auto abandon = [&](const std::string& what) {
        ::unlink(temp.c_str());
        Fail(path, what, reason);
        return false;
    };
    if (!WriteAll(fd, text)) {
        int err = errno;
        ::close(fd);
        return abandon("write failed: " + ErrnoText(err));
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        int err = errno;
        ::close(fd);
        return abandon("sync failed: " + ErrnoText(err));
    }
    if (::close(fd) != 0) return abandon("close failed: " + ErrnoText(errno));
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace file: " + ErrnoText(errno));
    SyncFolder(folder);
    return true;
}

void DataFolder::RemoveStaleTemporaries() {
    g_staleRemoved = true;
    const auto folder = Path();
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* d = ::fdopendir(dirFd);
    if (!d) {
        ::close(dirFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        long pid = TempOwner(e->d_name);
        if (pid <= 0) continue;
        // Our own pid here is a leftover of an earlier process that had it:
        // this one has not written yet.
        bool gone = pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone) stale.emplace_back(e->d_name);
    }
    // unlinkat removes a link itself, never what it points at; a folder of
    // our pattern goes only when it is empty.
    for (const auto& name : stale)
        if (::unlinkat(dirFd, name.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM))
            ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
    ::closedir(d);
}

std::string DataFolder::MoveAside(std::string_view name, std::string& why) {
    if (!IsValidName(name)) {
        why = "invalid file name";
        return {};
    }
    const std::string prefix = std::string(name).append(kDamagedInfix);
    auto numberOf = [&](const std::string& entry) -> long {
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return -1;
        long n = 0;
        auto [p, ec] = std::from_chars(entry.data() + prefix.size(), entry.data() + entry.size(), n);
        return ec == std::errc() && p == entry.data() + entry.size() && n > 0 ? n : -1;
    };
    std::vector<long> taken;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(Path(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (long n = numberOf(it->path().filename().string()); n > 0) taken.push_back(n);
    std::sort(taken.begin(), taken.end());
    long next = taken.empty() ? 1 : taken.back() + 1;
    std::string newName = prefix + std::to_string(next);
    const auto from = FullPath(name);
    const auto to = FullPath(newName);
    // RENAME_NOREPLACE is not everywhere; the number is one past every name
    // seen, so only a racing copy of the game could take it first.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        why = "cannot move aside: " + ErrnoText(errno);
        return {};
    }
    taken.push_back(next);
    for (size_t i = 0; i + kKeptDamaged < taken.size(); ++i) {
        const auto old = FullPath(prefix + std::to_string(taken[i]));
        if (::unlink(old.c_str()) != 0 && (errno == EISDIR || errno == EPERM)) ::rmdir(old.c_str());
    }
    SyncFolder(Path());
    ++g_changes;
    return newName;
}

bool DataFolder::Delete(std::string_view name, std::string* reason) {
    if (!IsValidName(name)) {
        Fail(Path() / std::string(name), "invalid file name", reason);
        return false;
    }
    const auto path = FullPath(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail(path, "cannot delete: " + ErrnoText(errno), reason);
        return false;
    }
    ++g_changes;
    return true;
}

uint64_t DataFolder::Changes() { return g_changes; }

bool DataFolder::Exists(std::string_view name) {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(name), ec);
}

bool DataFolder::EnsureWritable(std::string* reason) {
    const auto folder = Path();
    std::string why;
    if (!MakeFolder(folder, why)) {
        Fail(folder, why, reason);
        return false;
    }
    // Permission bits do not tell the whole story (read-only mounts, quotas,
    // ACLs): make a file and take it away again.
    const auto probe = folder / TempName("write-probe");
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(folder, "not writable: " + ErrnoText(errno), reason);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace engine
