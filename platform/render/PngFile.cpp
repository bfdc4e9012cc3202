/*
 * Encodes an RGBA image as a PNG on disk through stb_image_write, whose implementation is compiled
 * into this translation unit as static functions.
 */
#include "platform/render/PngFile.h"

#include "platform/render/Image.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool WritePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || path.empty()) return false;
    // The product is taken in size_t, so large dimensions don't overflow int; a 100 by 50 image
    // needs at least 20000 values.
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u)
        return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) !=
           0;
}

} // namespace Engine
