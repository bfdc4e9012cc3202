#pragma once

#include "platform/host/RenderDevice.h"

namespace Engine {

// Draws nothing; keeps what the last frame held, for the stats line and tests.
class HeadlessRenderDevice final : public RenderDevice {
public:
    void Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) override;
    bool ReadPixels(Image& out) override {
        (void)out;
        return false;
    }
    RenderStats LastStats() const override { return _stats; }
    int FramesDrawn() const { return _frames; }

private:
    RenderStats _stats;
    int _frames = 0;
};

} // namespace Engine
