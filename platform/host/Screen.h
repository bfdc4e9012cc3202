#pragma once

namespace Engine {

// How far in from each edge of the window the parts a notch, rounded corners
// or a home bar hide reach, in screen coordinates. Zero but on a phone.
struct SafeInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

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
    // Controls and panels stay inside; the picture fills the whole window.
    SafeInsets safeArea;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    float PixelScale() const {
        return width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
    }
};

} // namespace Engine
