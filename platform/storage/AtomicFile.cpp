#include "platform/storage/AtomicFile.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::optional<size_t>& FailAfter() {
    static std::optional<size_t> bytes;
    return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t limit = bytes.size();
    const bool failing = FailAfter().has_value();
    if (failing) limit = std::min(limit, *FailAfter());
    size_t written = 0;
    while (written < limit) {
        const ssize_t n = ::write(fd, bytes.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return !failing;
}

// A save's temporary file is the target's name behind a dot and before a dot
// and the six characters mkstemp puts in place of XXXXXX.
constexpr size_t UNIQUE_CHARACTERS = 6;

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + UNIQUE_CHARACTERS || name.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : name.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void AtomicFile::FailWritesAfterBytesForTests(std::optional<size_t> bytes) { FailAfter() = bytes; }

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return false;
    // A folder or pipe of that name is not ours to replace.
    if (!IsRegularOrMissing(path)) return false;

    std::string temporary =
        (folder / (TemporaryPrefix(target) + std::string(UNIQUE_CHARACTERS, 'X'))).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // Held until the file is closed, so that clearing stale temporary files
    // passes over this one while it is being written.
    ::flock(fd, LOCK_EX);
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, bytes);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

size_t AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return 0;
    size_t removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name, prefix)) continue;
        // Only a regular file of ours: never a folder, never through a link.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // A save in progress holds its lock until it has renamed the file.
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::lstat(entry.path().c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                           named.st_ino == opened.st_ino;
        if (stale && ::unlink(entry.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

bool AtomicFile::IsRegularOrMissing(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    return errno == ENOENT;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    // Opening a pipe for reading would wait for a writer, and opening a device
    // can have effects of its own, so nothing but a regular file is opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // What was opened may not be what was checked, if the path changed in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    std::array<char, 1 << 14> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return contents;
}

} // namespace Engine
