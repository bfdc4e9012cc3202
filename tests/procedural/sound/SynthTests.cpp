#include "procedural/sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Quillfen::Content::Synth;

constexpr int RATE = Synth::RATE;
constexpr int FRAMES = 4 * RATE;
constexpr float QUIET = 0.2f;
constexpr float LOUD = 0.9f;

// A stereo loop of four seconds of a quiet 100 Hz cosine with loud bursts of 2 ms at these frames.
std::vector<float> LoopWithBursts(const std::vector<int>& bursts) {
    std::vector<float> loop(FRAMES * 2);
    for (int i = 0; i < FRAMES; ++i) {
        bool loud = false;
        for (const int at : bursts) loud = loud || (i >= at && i < at + 96);
        const float s = (loud ? LOUD : QUIET) * std::cos(Synth::TWO_PI * 100.0f * static_cast<float>(i) / RATE);
        loop[static_cast<size_t>(i) * 2] = s;
        loop[static_cast<size_t>(i) * 2 + 1] = -s;
    }
    return loop;
}

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(Synth, TamingALoopsPeaksBringsOnlyThemDownAndGlidesAroundThem) {
    const std::vector<float> before = LoopWithBursts({RATE, 5 * RATE / 2});
    std::vector<float> after = before;
    Synth::TameLoopPeaks(after, 2, 4.0f);
    const float ceiling = Peak(before) * std::pow(10.0f, -4.0f / 20.0f);
    EXPECT_LE(Peak(after), ceiling * 1.0001f);
    EXPECT_GT(Peak(after), ceiling * 0.98f) << "the bursts are brought to the ceiling, not below it";
    // Far from the bursts the loop is as it was.
    for (const auto& [from, to] : {std::pair{0, 9 * RATE / 10}, std::pair{21 * RATE / 10, 12 * RATE / 5}})
        for (size_t i = static_cast<size_t>(from) * 2; i < static_cast<size_t>(to) * 2; ++i)
            ASSERT_NEAR(after[i], before[i], 1e-4f) << i;
    // The gain glides down over 3 ms at the fastest, and back up more slowly still.
    float fastest = 0.0f, previous = 1.0f;
    size_t previousFrame = 0;
    for (size_t frame = 0; frame < FRAMES; ++frame) {
        if (std::fabs(before[frame * 2]) < 0.05f) continue; // too near a zero crossing to tell
        const float gain = after[frame * 2] / before[frame * 2];
        fastest = std::max(fastest, std::fabs(gain - previous) / static_cast<float>(std::max<size_t>(1, frame - previousFrame)));
        previous = gain;
        previousFrame = frame;
    }
    EXPECT_LT(fastest, 1.05f / (0.003f * RATE));
}

TEST(Synth, TamingPeaksAtTheSeamWorksAcrossIt) {
    // A burst at the loop's very start: the glide down begins at its end.
    const std::vector<float> before = LoopWithBursts({0});
    std::vector<float> after = before;
    Synth::TameLoopPeaks(after, 2, 4.0f);
    EXPECT_LT(Peak(after, (FRAMES - 48) * 2), Peak(before, (FRAMES - 48) * 2) * 0.9f);
    // A burst just before the seam: the way back up continues over the start.
    const std::vector<float> late = LoopWithBursts({FRAMES - 96});
    std::vector<float> tamed = late;
    Synth::TameLoopPeaks(tamed, 2, 4.0f);
    EXPECT_LT(Peak(tamed, 0, 480), Peak(late, 0, 480) * 0.9f);
    const size_t last = (FRAMES - 1) * 2;
    EXPECT_LT(tamed[last] / late[last], 0.9f);
    EXPECT_NEAR(tamed[0] / late[0], tamed[last] / late[last], 0.01f) << "one gain on both sides of the seam";
}

} // namespace
