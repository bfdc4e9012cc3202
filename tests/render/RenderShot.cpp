/*
 * Writes a rendered image as a PNG into a render-shots folder beside the program named by
 * QUILLFEN_BINARY, and reports an empty image or a failed write as an empty path.
 */
#include "render/RenderShot.h"

#include "platform/render/PngFile.h"

#include <filesystem>

namespace Testing {

std::string SaveRenderShot(const std::string& name, const Engine::Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(QUILLFEN_BINARY).parent_path() / "render-shots";
    // With the error code passed in, a folder that cannot be made throws nothing.
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (name + ".png")).string();
    return Engine::WritePng(path, image) ? path : std::string{};
}

} // namespace Testing
