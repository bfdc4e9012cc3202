/*
 * Keeps frame times as counts per bin plus a running sum, so means and percentiles can be read at
 * any moment without storing frames. Record adds to both histograms and advances the one frame
 * count they share; that count is the mean's divisor and the percentile's rank base, so the three
 * must move together.
 */
#include "platform/host/FrameStatistics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameStatistics::Histogram::Add(double milliseconds) {
    const double clamped = std::max(0.0, milliseconds);
    // 16.678 ms goes to bin 1667. A 350 ms frame shares the last bin, yet its full time still
    // enters the mean.
    const int bin = std::min(BINS - 1, static_cast<int>(clamped / BIN_MS));
    ++_bins[static_cast<size_t>(bin)];
    _total += clamped;
}

double FrameStatistics::Histogram::Percentile(double fraction, uint64_t frames) const {
    if (frames == 0) return 0.0;
    const auto wanted =
        static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames)));
    uint64_t seen = 0;
    for (int bin = 0; bin < BINS; ++bin) {
        seen += _bins[static_cast<size_t>(bin)];
        // At least one frame is required, or a fraction of 0 would stop at an empty first bin. For
        // 0.99 of 10 frames, wanted is 10.
        if (seen >= std::max<uint64_t>(wanted, 1)) return (bin + 1) * BIN_MS;
    }
    return BINS * BIN_MS;
}

void FrameStatistics::Record(FrameTimes times, uint32_t drawCalls, uint32_t sprites, uint32_t particles) {
    _cpu.Add(times.cpuMilliseconds);
    _wall.Add(times.wallMilliseconds);
    ++_frames;
    _drawCallsMax = std::max(_drawCallsMax, drawCalls);
    _spritesMax = std::max(_spritesMax, sprites);
    _particlesMax = std::max(_particlesMax, particles);
}

} // namespace Engine
