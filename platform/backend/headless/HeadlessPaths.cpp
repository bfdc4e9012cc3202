/*
 * Hands out a folder path ending in '/' and, on destruction, deletes the folder only if it was
 * created here.
 */
#include "platform/backend/headless/HeadlessPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {

HeadlessPaths::HeadlessPaths(std::string folder) : _path(std::move(folder)) {
    if (!_path.empty() && _path.back() != '/') _path += '/';
}

HeadlessPaths::~HeadlessPaths() {
    if (!_temporary) return;
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string HeadlessPaths::PreferencePath() {
    if (!_path.empty()) return _path;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quillfen-XXXXXX").string();
    if (error) return {};
    if (!mkdtemp(pattern.data())) return {};
    // mkdtemp filled in the X's in place, so pattern now names the new folder; _temporary lets the
    // destructor remove it.
    _path = pattern + '/';
    _temporary = true;
    return _path;
}

} // namespace Engine
