#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Crash-safe whole-file writes: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the old
// one. A failure at any point leaves the old file untouched and removes the
// temporary file, so a reader sees either the old contents or the new.
class AtomicFile {
public:
    // Creates missing parent folders. Returns false (and logs nothing) on
    // failure, and when something other than a regular file has the name.
    static bool Write(const std::string& path, std::string_view bytes);
    // The whole file; none when it is missing, unreadable or not a regular file
    // (a folder, a pipe, a device is never opened).
    static std::optional<std::string> Read(const std::string& path);
    // True for a regular file and for nothing at all; false for anything else
    // of that name (and when it cannot be told).
    static bool IsRegularOrMissing(const std::string& path);

    // Removes what saves to this path left behind when they were cut short (the
    // game killed mid-save): the temporary files of its naming in its folder,
    // and nothing else. One that a save still in progress holds is kept.
    // Returns how many were removed.
    static size_t RemoveStaleTemporaries(const std::string& path);

    // Test hook: when set, every write fails after writing this many bytes.
    static void FailWritesAfterBytesForTests(std::optional<size_t> bytes);
};

} // namespace Engine
