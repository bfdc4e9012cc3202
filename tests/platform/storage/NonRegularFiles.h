#pragma once

// Things that can stand where a saved file should be: a folder or a named pipe.

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Testing {

enum class SpecialFile {
    Folder,
    Pipe
};

inline const char* NameOf(SpecialFile kind) { return kind == SpecialFile::Folder ? "Folder" : "Pipe"; }
inline void PrintTo(SpecialFile kind, std::ostream* out) { *out << NameOf(kind); }

// Makes the thing at the path (its parent folder too); false when it cannot.
inline bool MakeSpecialFile(SpecialFile kind, const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (kind == SpecialFile::Folder) return std::filesystem::create_directory(path, error);
    return ::mkfifo(path.c_str(), 0644) == 0;
}

inline bool IsSpecialFile(SpecialFile kind, const std::string& path) {
    std::error_code error;
    return kind == SpecialFile::Folder ? std::filesystem::is_directory(path, error)
                                       : std::filesystem::is_fifo(path, error);
}

// Watches a named pipe while alive: whenever someone has it open for reading,
// it opens the writing end and closes it again. That tells the test the pipe
// was opened, and gives a reader blocked on it its end of file, so a faulty
// reader fails the test instead of hanging it.
class PipeReaderWatch {
public:
    explicit PipeReaderWatch(std::string path) : _path(std::move(path)), _thread([this] { Watch(); }) {}
    ~PipeReaderWatch() { Stop(); }
    PipeReaderWatch(const PipeReaderWatch&) = delete;
    PipeReaderWatch& operator=(const PipeReaderWatch&) = delete;

    // Stops watching; true when a reader had the pipe open meanwhile.
    bool Stop() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        return _opened;
    }

private:
    void Watch() {
        while (!_stop) {
            // Without a reader this fails at once (ENXIO) instead of waiting for one.
            const int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                _opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string _path;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _opened{false};
    std::thread _thread;
};

} // namespace Testing
