#pragma once

namespace Engine {

// The window as the game sees it: its size in screen coordinates (what pointer
// and touch positions are given in) and in drawable pixels (larger on HiDPI
// screens), full-screen and focus. Headless, a fixed 1280x720 window.
struct Screen {
    int width = 1280;
    int height = 720;
    int drawableWidth = 1280;
    int drawableHeight = 720;
    bool fullScreen = false;
    bool focused = true;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    float PixelScale() const {
        return width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
    }
};

} // namespace Engine
