#pragma once

#include <cstdint>

namespace Engine {

struct RenderFrame;
struct Screen;
struct Image;
class SpriteAtlas;

struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t sprites = 0;
    uint32_t particles = 0;
};

// The render device contract: draws one prepared frame into the window's back buffer.
// The GL backend draws for real; the headless one keeps the counts and nothing else.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) = 0;
    // The window's own drawable size, told before each Draw. The world's screen
    // is another where a replay recorded in another window plays: its frame is
    // then shown whole, scaled into the middle of the window.
    virtual void SetWindowDrawable(int width, int height) {
        (void)width;
        (void)height;
    }
    // What the last drawn frame shows, as RGBA rows top to bottom; false without pixels.
    virtual bool ReadPixels(Image& out) = 0;
    virtual RenderStats LastStats() const = 0;
    // Whether the frames are looked at. A device that shows nothing says no,
    // and the loop prepares none: the game's state never depends on them.
    virtual bool WantsFrames() const { return true; }
};

} // namespace Engine
