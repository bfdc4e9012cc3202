#pragma once

namespace Engine {

// The calling thread's processor time in milliseconds, from an arbitrary
// start; where the platform keeps none (the browser), the wall-clock time.
double ThreadCpuMilliseconds();

} // namespace Engine
