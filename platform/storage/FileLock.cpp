#include "platform/storage/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::chrono::milliseconds RETRY_EVERY{5};

} // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    // Reading is enough to lock, so a read-only folder can be locked too.
    _fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (_fd < 0) return;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        // Any other failure means this file system keeps no such locks.
        if (errno != EWOULDBLOCK) break;
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::close(_fd);
            _fd = -1;
            return;
        }
        std::this_thread::sleep_for(RETRY_EVERY);
    }
    _held = true;
}

FileLock::~FileLock() {
    // Closing the file lets go of the lock.
    if (_fd >= 0) ::close(_fd);
}

} // namespace Engine
