#include "platform/render/PngFile.h"

#include "platform/render/Image.h"
#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <string>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {

void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

bool WritePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || path.empty()) return false;
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u)
        return false;
    // Encoded in memory and written as saved data is: stb's own file writing
    // does not check its writes, so a full disk gave a cut-off picture.
    // A picture goes into a folder that is there; a name in a missing one is a mistake.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) return false;
    std::string png;
    if (stbi_write_png_to_func(AppendTo, &png, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0)
        return false;
    return AtomicFile::Write(path, png);
}

} // namespace Engine
