/*
 * Picks the asset folder afresh on each call, so an override set later applies from the next
 * lookup. One process-wide string holds the override, and an empty one counts as none.
 */
#include "content/AssetLocator.h"

#include <filesystem>
#include <system_error>

namespace Quillfen::Content {

namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}
} // namespace

void AssetLocator::SetOverride(std::string folder) { Override() = std::move(folder); }

std::string AssetLocator::Folder() {
    if (!Override().empty()) return Override();
    std::error_code error;
    const auto installed = ExecutableFolder() / "../share/quillfen/assets";
    // A failed check gives false instead of throwing. An executable in /usr/bin yields
    // /usr/share/quillfen/assets.
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    return QUILLFEN_SOURCE_ASSET_DIR;
}

std::string AssetLocator::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Folder()) / fileName).string();
}

} // namespace Quillfen::Content
