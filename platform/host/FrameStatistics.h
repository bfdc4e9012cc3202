#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// What --stats reports: the CPU time of each frame's simulation, batching and
// submission (the wait for vsync left out) and the largest draw counts seen.
// The times go into a fixed histogram of 0.01 ms bins, so recording allocates
// nothing and the 99th percentile is exact to a bin.
class FrameStatistics {
public:
    void Record(double cpuMilliseconds, uint32_t drawCalls, uint32_t sprites, uint32_t particles);

    uint64_t Frames() const { return _frames; }
    double MeanCpuMilliseconds() const { return _frames ? _cpuTotal / static_cast<double>(_frames) : 0.0; }
    // The time below which `fraction` of the frames took (the upper edge of its bin).
    double CpuPercentile(double fraction) const;
    uint32_t DrawCallsMax() const { return _drawCallsMax; }
    uint32_t SpritesMax() const { return _spritesMax; }
    uint32_t ParticlesMax() const { return _particlesMax; }

private:
    static constexpr int BINS = 20000; // 0 .. 200 ms; slower frames land in the last bin
    static constexpr double BIN_MS = 0.01;

    std::array<uint32_t, BINS> _histogram{};
    uint64_t _frames = 0;
    double _cpuTotal = 0.0;
    uint32_t _drawCallsMax = 0;
    uint32_t _spritesMax = 0;
    uint32_t _particlesMax = 0;
};

} // namespace Engine
