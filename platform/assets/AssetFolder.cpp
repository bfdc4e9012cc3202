/*
 * Collects the paths of a folder's own .json entries, without descending into subfolders.
 */
#include "platform/assets/AssetFolder.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

std::vector<std::string> JsonFilesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> files;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory iteration has no specified order, so the sort alone fixes it.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Engine
