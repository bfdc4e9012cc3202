#pragma once

#include "app/ReplayPlayback.h"

namespace Quillfen::App {

// The viewer's own keys while a replay is watched: Escape, Backspace or a
// pad's B leave it (as a demo, any input does), and holding Space, Enter or a
// pad's A plays it FAST_SPEED times faster. The recorded input then takes
// the place of the viewer's.
class ReplayViewerInput : public PlaybackInput {
public:
    static constexpr float FAST_SPEED = 4.0f;

    explicit ReplayViewerInput(bool demo) : _demo(demo) {}

    void Poll(Engine::InputState& state, float unscaledDelta) override;

    bool Left() const { return _left; }
    float Speed() const { return _fast ? FAST_SPEED : 1.0f; }

private:
    void Read(const Engine::InputEvent& event);

    bool _demo;
    bool _left = false;
    bool _fast = false;
};

} // namespace Quillfen::App
