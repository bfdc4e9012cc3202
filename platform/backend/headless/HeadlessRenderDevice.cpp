/*
 * Records the sprite and particle counts of the latest frame and adds one to a running total of
 * frames.
 */
#include "platform/backend/headless/HeadlessRenderDevice.h"

#include "platform/render/RenderFrame.h"

namespace Engine {

void HeadlessRenderDevice::Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) {
    (void)atlas;
    (void)screen;
    _stats.drawCalls = 0;
    _stats.sprites = static_cast<uint32_t>(frame.sprites.size());
    _stats.particles = frame.particleCount;
    ++_frames;
}

} // namespace Engine
