#include "content/AssetLocator.h"

#include <filesystem>
#include <system_error>

// From the installed binary's folder to the installed assets; the build says
// where (cmake/InstallAndPackage.cmake), and the browser build has no install.
#ifndef QUILLFEN_INSTALLED_ASSET_DIR
#define QUILLFEN_INSTALLED_ASSET_DIR "../share/quillfen/assets"
#endif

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
    const auto installed = ExecutableFolder() / QUILLFEN_INSTALLED_ASSET_DIR;
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    if (std::filesystem::is_directory(QUILLFEN_SOURCE_ASSET_DIR, error)) return QUILLFEN_SOURCE_ASSET_DIR;
    // Neither is there: the message that follows names where an installed game looks.
    return installed.lexically_normal().string();
}

std::string AssetLocator::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Folder()) / fileName).string();
}

} // namespace Quillfen::Content
