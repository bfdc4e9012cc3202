/*
 * Gathers frame times into a histogram beside a running total and maxima, so percentiles can be
 * read without keeping each time.
 */
#include "platform/host/FrameStatistics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameStatistics::Record(double cpuMilliseconds, uint32_t drawCalls, uint32_t sprites,
                             uint32_t particles) {
    // A negative time would index before the histogram.
    const double clamped = std::max(0.0, cpuMilliseconds);
    const int bin = std::min(BINS - 1, static_cast<int>(clamped / BIN_MS));
    ++_histogram[static_cast<size_t>(bin)];
    ++_frames;
    _cpuTotal += clamped;
    _drawCallsMax = std::max(_drawCallsMax, drawCalls);
    _spritesMax = std::max(_spritesMax, sprites);
    _particlesMax = std::max(_particlesMax, particles);
}

double FrameStatistics::CpuPercentile(double fraction) const {
    if (_frames == 0) return 0.0;
    // With 5 frames and a fraction of 0.5, 2.5 rounds up to 3: the third fastest frame's bin
    // answers.
    const auto wanted =
        static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_frames)));
    uint64_t seen = 0;
    for (int bin = 0; bin < BINS; ++bin) {
        seen += _histogram[static_cast<size_t>(bin)];
        // At least one frame is required, or a fraction of 0 would stop at an empty first bin.
        if (seen >= std::max<uint64_t>(wanted, 1)) return (bin + 1) * BIN_MS;
    }
    return BINS * BIN_MS;
}

} // namespace Engine
