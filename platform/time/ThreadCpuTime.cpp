/*
 * Reads the thread's CPU clock through clock_gettime, and goes on to the steady clock both where
 * that is not compiled in and where the call fails.
 */
#include "platform/time/ThreadCpuTime.h"

#include <chrono>
#include <ctime>

namespace Engine {

double ThreadCpuMilliseconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace Engine
