#pragma once

#include <cstdint>

namespace Engine {

// The clocks of one running world. The runtime advances them; everything else reads them through `Time`.
struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;         // scaled delta of the current frame
    float unscaledDeltaTime = 0.0f; // real duration of the current frame
    double time = 0.0;              // scaled time since start, advanced per frame
    double fixedTime = 0.0;         // the physics clock, advanced per physics step
    double unscaledTime = 0.0;      // real time since start
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// What components read: the current frame's time. Inside a physics-step call the
// scaled delta is the fixed step and the clock is the physics clock; the unscaled
// delta is always the real duration of the current frame.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the world started.
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    // Real seconds since the world started.
    static float UnscaledTime();
    static double UnscaledTimePrecise();

    static float TimeScale();
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // Clamped to at least 0.0001 s so a time scale of 0 cannot stall the physics loop.
    static void SetFixedDeltaTime(float step);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float cap);

    static uint64_t FrameCount();
    static bool InFixedStep();

    // The clock these calls read. The runtime installs its own; without one a
    // process-wide default clock stands in (plain unit tests set its fields directly).
    static Clock& Current();
    static void Install(Clock* clock);
};

} // namespace Engine
