#include "platform/render/RenderScaleGovernor.h"

#include <algorithm>

namespace Engine {

namespace {
// Frames slower than this step the scale down; a little over a 30 fps frame.
constexpr float SLOW_FRAME = 1.0f / 28.0f;
// Frames quicker than this, for long enough, step it up.
constexpr float QUICK_FRAME = 1.0f / 45.0f;
// Longer gaps are stalls (a hidden tab, a lost context), not the frame rate.
constexpr float STALL = 0.25f;
constexpr float SMOOTHING = 0.1f;
// Time for a change to show in the average before the next.
constexpr float SETTLE_DOWN = 0.75f;
constexpr float SETTLE_UP = 3.0f;
// After a step up that proved too slow, doubled each time it happens again.
constexpr float FIRST_HOLD = 30.0f;
constexpr float LONGEST_HOLD = 480.0f;
constexpr float DOWN_FACTOR = 0.85f;
constexpr float UP_FACTOR = 1.08f;
} // namespace

RenderScaleGovernor::RenderScaleGovernor(float floor) : _floor(std::clamp(floor, 0.01f, CEILING)) {}

void RenderScaleGovernor::SetQuality(RenderQuality quality) {
    if (quality == _quality) return;
    _quality = quality;
    _scale = quality == RenderQuality::Low ? _floor : CEILING;
    _average = 0.0f;
    _sinceChange = 0.0f;
    _upHeldFor = 0.0f;
    _hold = 0.0f;
    _lastStepWasUp = false;
}

float RenderScaleGovernor::Update(float seconds) {
    if (_quality != RenderQuality::Auto) return _scale;
    if (!(seconds > 0.0f) || seconds > STALL) return _scale;
    _average = _average > 0.0f ? _average + (seconds - _average) * SMOOTHING : seconds;
    _sinceChange += seconds;
    _upHeldFor = std::max(0.0f, _upHeldFor - seconds);
    if (_average > SLOW_FRAME && _sinceChange >= SETTLE_DOWN && _scale > _floor) {
        StepDown();
    } else if (_average < QUICK_FRAME && _sinceChange >= SETTLE_UP && _upHeldFor <= 0.0f &&
               _scale < CEILING) {
        StepUp();
    }
    return _scale;
}

void RenderScaleGovernor::StepDown() {
    // Too slow right after going up: that size is too much, for a long while.
    if (_lastStepWasUp) {
        _hold = _hold > 0.0f ? std::min(LONGEST_HOLD, _hold * 2.0f) : FIRST_HOLD;
        _upHeldFor = _hold;
    }
    _scale = std::max(_floor, _scale * DOWN_FACTOR);
    Changed();
    _lastStepWasUp = false;
}

void RenderScaleGovernor::StepUp() {
    _scale = std::min(CEILING, _scale * UP_FACTOR);
    Changed();
    _lastStepWasUp = true;
}

void RenderScaleGovernor::Changed() {
    // What is judged next is frames of the new size only.
    _average = 0.0f;
    _sinceChange = 0.0f;
}

} // namespace Engine
