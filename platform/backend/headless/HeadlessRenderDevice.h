#pragma once

#include "platform/host/RenderDevice.h"

namespace Engine {

// Draws nothing; keeps what the last frame held, for the stats line and tests.
// It wants no frames until asked to (by a test or a run that prints the stats
// line), so a headless game spends nothing on preparing them.
class HeadlessRenderDevice final : public RenderDevice {
public:
    void Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) override;
    bool ReadPixels(Image& out) override {
        (void)out;
        return false;
    }
    RenderStats LastStats() const override { return _stats; }
    bool WantsFrames() const override { return _wantsFrames; }
    void SetWantsFrames(bool wants) { _wantsFrames = wants; }
    int FramesDrawn() const { return _frames; }

private:
    RenderStats _stats;
    int _frames = 0;
    bool _wantsFrames = false;
};

} // namespace Engine
