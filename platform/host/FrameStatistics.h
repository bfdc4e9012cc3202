#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// The two times of one frame's simulation, batching and submission (the wait
// for vsync left out): the main thread's processor time, and the wall-clock
// time it took, which also counts the thread waiting or being kept off a core.
struct FrameTimes {
    double cpuMilliseconds = 0.0;
    double wallMilliseconds = 0.0;
};

// What --stats reports: both times of each frame and the largest draw counts
// seen. The times go into fixed histograms of 0.01 ms bins, so recording
// allocates nothing and the 99th percentile is exact to a bin.
class FrameStatistics {
public:
    void Record(FrameTimes times, uint32_t drawCalls, uint32_t sprites, uint32_t particles);

    uint64_t Frames() const { return _frames; }
    double MeanCpuMilliseconds() const { return _cpu.Mean(_frames); }
    double MeanWallMilliseconds() const { return _wall.Mean(_frames); }
    // The time below which `fraction` of the frames took (the upper edge of its bin).
    double CpuPercentile(double fraction) const { return _cpu.Percentile(fraction, _frames); }
    double WallPercentile(double fraction) const { return _wall.Percentile(fraction, _frames); }
    uint32_t DrawCallsMax() const { return _drawCallsMax; }
    uint32_t SpritesMax() const { return _spritesMax; }
    uint32_t ParticlesMax() const { return _particlesMax; }

private:
    class Histogram {
    public:
        void Add(double milliseconds);
        double Mean(uint64_t frames) const { return frames ? _total / static_cast<double>(frames) : 0.0; }
        double Percentile(double fraction, uint64_t frames) const;

    private:
        static constexpr int BINS = 20000; // 0 .. 200 ms; slower frames land in the last bin
        static constexpr double BIN_MS = 0.01;
        std::array<uint32_t, BINS> _bins{};
        double _total = 0.0;
    };

    Histogram _cpu;
    Histogram _wall;
    uint64_t _frames = 0;
    uint32_t _drawCallsMax = 0;
    uint32_t _spritesMax = 0;
    uint32_t _particlesMax = 0;
};

} // namespace Engine
