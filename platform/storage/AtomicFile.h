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
    // Creates missing parent folders. Returns false (and logs nothing) on failure.
    static bool Write(const std::string& path, std::string_view bytes);
    static std::optional<std::string> Read(const std::string& path);

    // Test hook: when set, every write fails after writing this many bytes.
    static void FailWritesAfterBytesForTests(std::optional<size_t> bytes);
};

} // namespace Engine
