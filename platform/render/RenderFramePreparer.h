#pragma once

#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Runtime;

// Fills a RenderFrame from a world after its late updates (once a frame, after
// Runtime::Frame): the camera view (the main camera following the live virtual
// camera), the first live post-processing volume, the render size, every live
// renderer's items at its rendered pose, sorted by sort order with ties kept in
// the order they were added, and then the UI layer's lists
// (RenderWorld::DrawingUi). Orders that span a few thousand values at most are
// sorted by counting them, wider ones through index keys; either way through
// buffers kept between frames, so steady play allocates nothing.
class RenderFramePreparer {
public:
    RenderFramePreparer();

    void Prepare(Runtime& world, RenderFrame& frame);

    // Sort orders spanning up to this many values are sorted by counting.
    static constexpr size_t COUNTED_ORDERS = 4096;

private:
    std::vector<uint64_t> _keys;
    std::vector<uint32_t> _orderCounts;
    std::vector<SpriteItem> _spriteScratch;
    std::vector<StripItem> _stripScratch;
};

} // namespace Engine
