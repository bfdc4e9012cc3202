#pragma once

#include <chrono>
#include <string>

namespace Engine {

// An exclusive lock on a file or folder that exists, held while this is alive,
// so that copies of the game running at once on the same saved data take
// turns at reading, changing and replacing it. It is advisory (flock): it only
// holds back others that ask for it too. Where there are no such locks (a file
// system without them, the browser, which runs one game a page) it is held at
// once.
class FileLock {
public:
    // Far longer than any save takes, so running out means the holder is stuck.
    static constexpr std::chrono::milliseconds DEFAULT_WAIT{2000};

    // Waits up to `wait` for the lock.
    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = DEFAULT_WAIT);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when nothing is there to lock, or another held it all the while.
    bool Held() const { return _held; }

private:
    int _fd = -1;
    bool _held = false;
};

} // namespace Engine
