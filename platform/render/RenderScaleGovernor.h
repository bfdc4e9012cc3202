#pragma once

#include <cstdint>

namespace Engine {

// How sharp the scene renders: `High` at the window's full pixels, `Low` at
// the floor, `Auto` between them as the frame rate allows.
enum class RenderQuality : uint8_t {
    Auto,
    High,
    Low
};

// Picks the share of the window's pixel height the scene renders at, from the
// real time between shown frames. Under Auto it steps down while frames take
// longer than a 30 fps frame, and back up only once they have been quick for a
// while; a step up that turns out too slow keeps the scale from trying again
// for long, so the picture never pumps between two sizes.
class RenderScaleGovernor {
public:
    static constexpr float FLOOR = 0.5f;
    static constexpr float CEILING = 1.0f;

    // `floor`: the lowest scale, which Low keeps to (clamped into (0, 1]).
    explicit RenderScaleGovernor(float floor = FLOOR);
    float Floor() const { return _floor; }

    void SetQuality(RenderQuality quality);
    RenderQuality Quality() const { return _quality; }
    // One shown frame of `seconds`; returns the scale to render the next at.
    float Update(float seconds);
    float Scale() const { return _scale; }

private:
    void StepDown();
    void StepUp();
    void Changed();

    float _floor;
    RenderQuality _quality = RenderQuality::Auto;
    float _scale = CEILING;
    float _average = 0.0f; // seconds, smoothed over about ten frames
    float _sinceChange = 0.0f;
    float _upHeldFor = 0.0f; // no step up until this much time has passed
    float _hold = 0.0f;      // the last such hold
    bool _lastStepWasUp = false;
};

} // namespace Engine
