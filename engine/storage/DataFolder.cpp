#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path g_path;
bool g_pathResolved = false;
uint64_t g_changes = 0;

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

bool DataFolder::ReadText(std::string_view name, std::string& out, size_t maxBytes) {
    out.clear();
    if (!IsValidName(name)) {
        Fail(Path() / std::string(name), "invalid file name", nullptr);
        return false;
    }
    const auto path = FullPath(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Fail(path, "cannot open: " + ErrnoText(errno), nullptr);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(path, "not a regular file", nullptr);
        return false;
    }
    auto tooBig = [&] {
        ::close(fd);
        out.clear();
        Fail(path, Format("larger than {0} bytes, not read", {std::to_string(maxBytes)}), nullptr);
        return false;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooBig();

    // The size is a hint only: the file may change under us, so read to the
    // end and keep the cap.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (used > maxBytes) return tooBig();
            out.resize(std::min(out.size() * 2 + 4096, maxBytes + 1));
        }
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            out.clear();
            Fail(path, "read failed: " + ErrnoText(err), nullptr);
            return false;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) {
        out.clear();
        Fail(path, Format("larger than {0} bytes, not read", {std::to_string(maxBytes)}), nullptr);
        return false;
    }
    out.resize(used);
    return true;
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

    // One fixed temporary name per file: a temporary left by a crash is simply
    // overwritten by the next save instead of piling up. O_NOFOLLOW keeps a
    // planted link from redirecting the write.
    std::string tempName;
    tempName.reserve(name.size() + 5);
    tempName.append(".").append(name).append(".tmp");
    const auto temp = folder / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    ++g_changes;
    return true;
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
    const auto probe = folder / ".write-probe.tmp";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(folder, "not writable: " + ErrnoText(errno), reason);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace engine
