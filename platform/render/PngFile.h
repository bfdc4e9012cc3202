#pragma once

#include <string>

namespace Engine {

struct Image;

// Writes `image` (RGBA, rows top to bottom) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, const Image& image);

} // namespace Engine
