/*
 * Runs one frame in a fixed order: window events and screen size reach the world first, the world
 * then advances, and what it shows is drawn and presented. The focus hold persists between ticks
 * and only changes the time step the world gets. A quit request does not cut the frame short; it
 * is just returned at the end.
 */
#include "platform/host/GameLoop.h"

#include "platform/host/Host.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Runtime.h"
#include "platform/time/RunTimings.h"
#include "platform/time/ThreadCpuTime.h"

#include <chrono>

namespace Engine {

GameLoop::GameLoop(Host& host, Runtime& world, const SpriteAtlas& atlas)
    : _host(host), _world(world), _atlas(atlas) {}

void GameLoop::FollowWindowEvents() {
    // Events are applied in order, so when focus is lost and regained within one pump the last one
    // decides.
    for (const InputEvent& event : _world.Input().events) {
        if (event.type == InputEventType::FocusLost) _heldByFocusLoss = true;
        if (event.type == InputEventType::FocusGained) _heldByFocusLoss = false;
    }
}

bool GameLoop::Tick(float realDelta) {
    RunTimings::FrameBegins();
    Window& window = _host.GetWindow();
    InputEvents& events = _world.Input().events;
    // Cleared before the pump, which appends; otherwise the world would see the previous frame's
    // events again.
    events.Clear();
    const bool running = window.PumpEvents(events);
    _world.GetScreen() = window.GetScreen();
    FollowWindowEvents();

    RenderDevice& device = _host.GetRenderDevice();
    _world.SetDrawn(device.WantsFrames());

    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = ThreadCpuMilliseconds();
    _world.Frame(_heldByFocusLoss ? 0.0f : realDelta);
    // A minimised window still simulates, but the frame is neither drawn, recorded in the
    // statistics nor presented.
    if (window.IsMinimized()) return running;
    if (device.WantsFrames()) {
        _preparer.Prepare(_world, _frame);
        device.SetWindowDrawable(window.GetScreen().drawableWidth, window.GetScreen().drawableHeight);
        device.Draw(_frame, _atlas, _world.GetScreen());
    }
    // Taken before Present, so a wait for vsync does not count as frame time.
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - started;
    const RenderStats stats = device.LastStats();
    _statistics.Record({ThreadCpuMilliseconds() - cpuStarted, wall.count()}, stats.drawCalls, stats.sprites,
                       stats.particles);
    window.Present();
    RunTimings::FirstFramePresented();
    return running;
}

} // namespace Engine
