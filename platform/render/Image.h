#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA8 picture in memory, rows top to bottom, premultiplied alpha or not as
// its maker says. Sprites are drawn into one at start-up; screenshots read into one.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    Image() = default;
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0) {}

    uint8_t* At(int x, int y) {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
    }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
    }
};

} // namespace Engine
