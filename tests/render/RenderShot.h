#pragma once

#include "platform/render/Image.h"

#include <string>

namespace Testing {

// Keeps what a render test saw as a PNG in the build folder's render-shots/,
// for a person to open. Returns the path written, empty when it could not write.
std::string SaveRenderShot(const std::string& name, const Engine::Image& image);

} // namespace Testing
