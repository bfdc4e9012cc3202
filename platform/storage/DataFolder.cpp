/*
 * Settles once which folder holds saved data and whether it can be written, and keeps the answer
 * in one static Choice. PersistentPath does the work: Choose picks a candidate, the folder is
 * created if missing, and a probe file shows whether it takes writes. IsWritable goes through it
 * too, and a new override or platform path drops the settled answer so that the next call chooses
 * afresh.
 */
#include "platform/storage/DataFolder.h"

#include "platform/host/Paths.h"
#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

struct Choice {
    std::string overrideFolder;
    // Unset until a folder is chosen; an empty string means the choice was made and there is none.
    std::optional<std::string> path;
    bool writable = false;
};

Choice& DataFolderChoice() {
    static Choice choice;
    return choice;
}

Paths*& PlatformPaths() {
    static Paths* paths = nullptr;
    return paths;
}

std::string PreferencePath() {
    if (!PlatformPaths()) return {};
    std::string path = PlatformPaths()->PreferencePath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Being a folder is not enough: a read-only one (or a mount that takes no
// files) would lose every save without a word.
bool TakesNewFiles(const std::string& folder) {
    std::string probe = folder + "/.quillfen-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0;
}

// An empty override or variable counts as unset. A candidate that cannot be created is not
// replaced by the next in line.
std::string Choose() {
    if (!DataFolderChoice().overrideFolder.empty()) return DataFolderChoice().overrideFolder;
    if (const char* fromEnvironment = std::getenv(DataFolder::ENVIRONMENT_VARIABLE);
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return PreferencePath();
}

} // namespace

void DataFolder::SetPlatformPaths(Paths* paths) {
    PlatformPaths() = paths;
    DataFolderChoice().path.reset();
}

void DataFolder::SetOverride(const std::string& folder) {
    DataFolderChoice().overrideFolder = folder;
    DataFolderChoice().path.reset();
}

const std::string& DataFolder::Override() { return DataFolderChoice().overrideFolder; }

// The reference holds until SetPlatformPaths, SetOverride or ResetForTests drops the stored path.
const std::string& DataFolder::PersistentPath() {
    Choice& state = DataFolderChoice();
    if (state.path) return *state.path;
    std::string folder = Choose();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const bool exists = !folder.empty() && std::filesystem::is_directory(folder, error);
    state.writable = exists && TakesNewFiles(folder);
    if (!exists) {
        Log::Warning("Saved data folder '" + folder + "' cannot be created; nothing will be saved this run.");
        folder.clear();
    } else if (!state.writable) {
        // What is saved there is still the player's: the board, the settings.
        Log::Warning("Saved data folder '" + folder +
                     "' takes no new files; what it holds is read, but nothing will be saved this run.");
    }
    state.path = folder;
    return *state.path;
}

bool DataFolder::IsWritable() {
    PersistentPath();
    return DataFolderChoice().writable;
}

// Drops the override as well, but leaves the platform paths in place.
void DataFolder::ResetForTests() { DataFolderChoice() = Choice{}; }

} // namespace Engine
