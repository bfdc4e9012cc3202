#include "render/RenderShot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>

namespace Testing {

std::string SaveRenderShot(const std::string& name, const Engine::Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(QUILLFEN_BINARY).parent_path() / "render-shots";
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (name + ".png")).string();
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) !=
                   0
               ? path
               : std::string{};
}

} // namespace Testing
