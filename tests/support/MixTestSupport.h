#pragma once

// Listening to the mixer's output in tests: its level over a stretch of time,
// and a WAV file of it for people to play.

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Testing {

// The rate the mix is listened to at.
inline constexpr int MIX_RATE = Engine::Mixer::SAMPLE_RATE;

// Interleaved stereo floats as 16-bit PCM.
inline void WriteStereoWav(const std::filesystem::path& path, const std::vector<float>& stereo,
                           uint32_t rate) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (const float s : stereo)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
}

struct MixLevel {
    double peak = 0.0;
    double rms = 0.0;
};

// The left channel's level from `from` seconds (0 at the earliest) for `seconds`.
inline MixLevel MeasureLeft(const std::vector<float>& stereo, double from, double seconds, int rate) {
    const auto first = static_cast<size_t>(std::max(0.0, from) * rate);
    const size_t last = std::min(stereo.size() / 2, static_cast<size_t>((from + seconds) * rate));
    MixLevel level;
    double energy = 0.0;
    for (size_t i = first; i < last; ++i) {
        level.peak = std::max(level.peak, static_cast<double>(std::fabs(stereo[i * 2])));
        energy += static_cast<double>(stereo[i * 2]) * stereo[i * 2];
    }
    level.rms = last > first ? std::sqrt(energy / static_cast<double>(last - first)) : 0.0;
    return level;
}

} // namespace Testing
