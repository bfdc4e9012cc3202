/*
 * Forwards every call to one Clock: the installed one, or defaultClock while none is installed.
 * The scaled readings switch to the fixed-step fields while inFixedStep is set, so the same call
 * answers differently inside a physics step. Install keeps a bare pointer and does not own it, so
 * a clock must stay alive until another, or null, is installed in its place.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace Engine {

namespace {
Clock defaultClock;
Clock* installedClock = nullptr;
} // namespace

Clock& Time::Current() { return installedClock ? *installedClock : defaultClock; }
void Time::Install(Clock* clock) { installedClock = clock; }

float Time::DeltaTime() {
    const Clock& c = Current();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(TimeSinceStartPrecise()); }
double Time::TimeSinceStartPrecise() {
    const Clock& c = Current();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::UnscaledTime() { return static_cast<float>(Current().unscaledTime); }
double Time::UnscaledTimePrecise() { return Current().unscaledTime; }
float Time::TimeScale() { return Current().timeScale; }
// With the constant first, a NaN scale also becomes 0, because std::max returns its first argument
// when the comparison fails.
void Time::SetTimeScale(float scale) { Current().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { Current().fixedDeltaTime = std::max(0.0001f, step); }
float Time::MaximumDeltaTime() { return Current().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float cap) { Current().maximumDeltaTime = std::max(0.0001f, cap); }
uint64_t Time::FrameCount() { return Current().frameCount; }
bool Time::InFixedStep() { return Current().inFixedStep; }

} // namespace Engine
