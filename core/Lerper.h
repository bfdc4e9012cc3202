#pragma once

#include "core/Ticker.h"

#include <functional>

namespace General::Animation {

// Feeds a progress value (elapsed / duration) to a callback once per update
// over a run of scaled time. The value is not clamped: the finishing call
// delivers at least 1, so callers blend with a clamped interpolation. A run of
// duration 0 delivers 1 on its first and only call.
class Lerper {
public:
    using Callback = std::function<void(float)>;

    Lerper() : _ticker(0.0f, true) {}

    // Starts (or replaces, without a final callback) a run of `duration`
    // seconds, as if `timePassed` seconds of it had already gone by.
    void LerpFor(float duration, Callback onLerp, float timePassed);
    // True exactly once: on the call on which the run ends.
    bool OnUpdate();

    bool IsLerping() const { return _isLerping; }

private:
    Ticker _ticker;
    Callback _onLerp;
    bool _isLerping = false;
};

} // namespace General::Animation
