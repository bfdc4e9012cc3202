#pragma once

#include <string>

namespace Engine {

struct Image;

// Writes `image` (RGBA, rows top to bottom) as a PNG file into a folder that
// exists, whole or not at all (through AtomicFile: an earlier file of the
// name stays until the new one is complete); false when it cannot.
bool WritePng(const std::string& path, const Image& image);

} // namespace Engine
