/*
 * Feeds phase times and the marks of a run into the static timings, then checks the order and the
 * values of the summary line built from them.
 */
#include "platform/time/RunTimings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::RunTimings;

struct Timings : ::testing::Test {
    // The timings are static, so they are cleared on both sides of each test.
    Timings() { RunTimings::Reset(); }
    ~Timings() override { RunTimings::Reset(); }
};

TEST_F(Timings, TheLineLeadsWithStartUpFirstFrameAndExitThenThePhasesInTheOrderFirstTimed) {
    RunTimings::Add("fonts", 2.0);
    RunTimings::Add("sprites", 1.5);
    RunTimings::Add("fonts", 3.0); // a phase timed twice adds up
    const std::string before = RunTimings::Line();
    EXPECT_EQ(before.find("first_frame_ms=-1.0"), before.find("first_frame_ms")) << "no frame yet: " << before;

    RunTimings::FrameBegins();
    RunTimings::FirstFramePresented();
    // Taken after the first frame and before the second call, so it is an upper limit for the
    // reported time.
    const double shown = RunTimings::Now();
    RunTimings::FirstFramePresented(); // only the first counts
    RunTimings::ExitBegins();
    const std::string line = RunTimings::Line();
    EXPECT_EQ(line.rfind("startup_ms=", 0), 0u) << line;
    const size_t first = line.find(" first_frame_ms=");
    const size_t exit = line.find(" exit_ms=");
    const size_t fonts = line.find(" fonts_ms=5.0");
    const size_t sprites = line.find(" sprites_ms=1.5");
    ASSERT_NE(first, std::string::npos) << line;
    ASSERT_NE(fonts, std::string::npos) << line;
    ASSERT_NE(sprites, std::string::npos) << line;
    EXPECT_LT(first, exit);
    EXPECT_LT(exit, fonts);
    EXPECT_LT(fonts, sprites);
    // The label with its leading space is 16 characters long, and 0.05 allows for rounding to one
    // decimal.
    EXPECT_LE(std::stod(line.substr(first + 16)), shown + 0.05);
}

} // namespace
