/*
 * Computes one 64-bit FNV-1a hash over a folder's tuning files. Of gathers the matching relative
 * paths, sorts them, then passes each path and its contents through Add, which carries the running
 * hash along.
 */
#include "replay/AssetFingerprint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Quillfen::Replay {

namespace {

constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

void Add(uint64_t& hash, const std::string& bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FNV_PRIME;
    }
    // The length too, so that where one file ends and the next begins counts.
    for (size_t size = bytes.size(), i = 0; i < 8; ++i, size >>= 8) {
        // Low byte first, always eight bytes. Without it, "ab" then "c" would hash like "a" then
        // "bc".
        hash ^= size & 0xff;
        hash *= FNV_PRIME;
    }
}

bool IsTuning(const std::filesystem::path& relative) {
    // Only the first path component is compared, so an audio folder deeper down still counts.
    return relative.extension() == ".json" && *relative.begin() != "audio" &&
           relative != "DifficultyTargets.json";
}

} // namespace

uint64_t AssetFingerprint::Of(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const fs::path relative = it->path().lexically_relative(folder);
        // The generic form uses forward slashes on every platform.
        if (IsTuning(relative)) files.push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    uint64_t hash = FNV_OFFSET;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(folder) / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Add(hash, file);
        Add(hash, bytes);
    }
    return hash;
}

} // namespace Quillfen::Replay
