#pragma once

#include "platform/host/FrameStatistics.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"

namespace Engine {

class Host;
class Runtime;
class SpriteAtlas;

// One frame of the game, the same on every host: pump the window's events,
// simulate the world, prepare what it shows, draw it, present it (a device
// that wants no frames is given none). A desktop `while` loop, a test or a
// browser's frame callback drives Tick.
//
// While the window has lost focus the world gets frames of no time, so the
// game holds still (the pause screen builds on this).
class GameLoop {
public:
    GameLoop(Host& host, Runtime& world, const SpriteAtlas& atlas);

    // Runs one frame of `realDelta` seconds; false once the player has asked to quit.
    bool Tick(float realDelta);

    const RenderFrame& LastFrame() const { return _frame; }
    const FrameStatistics& Statistics() const { return _statistics; }
    bool IsHeldByFocusLoss() const { return _heldByFocusLoss; }

private:
    void FollowWindowEvents();

    Host& _host;
    Runtime& _world;
    const SpriteAtlas& _atlas;
    RenderFramePreparer _preparer;
    RenderFrame _frame;
    FrameStatistics _statistics;
    bool _heldByFocusLoss = false;
};

} // namespace Engine
