/*
 * Puts the frame statistics into one line of name=value pairs, with means to three decimals and
 * 99th percentiles to two.
 */
#include "app/StatsLine.h"

#include "platform/host/FrameStatistics.h"

#include <cstdio>

namespace Quillfen::App {

std::string StatsLine(const Engine::FrameStatistics& statistics) {
    char line[256];
    // Text beyond 255 characters would be cut, not written past the buffer.
    std::snprintf(
        line, sizeof line,
        "frames=%llu cpu_ms_mean=%.3f cpu_ms_p99=%.2f wall_ms_mean=%.3f wall_ms_p99=%.2f draw_calls_max=%u "
        "sprites_max=%u particles_max=%u",
        static_cast<unsigned long long>(statistics.Frames()), statistics.MeanCpuMilliseconds(),
        statistics.CpuPercentile(0.99), statistics.MeanWallMilliseconds(), statistics.WallPercentile(0.99),
        statistics.DrawCallsMax(), statistics.SpritesMax(), statistics.ParticlesMax());
    return line;
}

} // namespace Quillfen::App
