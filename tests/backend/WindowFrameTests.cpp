#include "platform/backend/sdl/WindowFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::WindowFrame;
using Point = WindowFrame::Point;

// A window manager that frames what it maps: the frame's corner goes where the
// window was created, and SDL reports the client area inside it.
struct FramingWindowManager {
    WindowFrame frame;
    Point Reported(Point created) const { return {created.x + frame.left, created.y + frame.top}; }
};

struct FrameCase {
    const char* name;
    WindowFrame frame;
};

class WindowFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Each run remembers where its window was, and the next one opens there.
TEST_P(WindowFrameTest, AWindowOpensWhereTheRunBeforeLeftIt) {
    const FramingWindowManager manager{GetParam().frame};
    const Point firstSeen = manager.Reported({322, 220});
    Point created{322, 220};
    for (int run = 1; run <= 3; ++run) {
        const Point seen = manager.Reported(created);
        EXPECT_EQ(seen.x, firstSeen.x) << "run " << run;
        EXPECT_EQ(seen.y, firstSeen.y) << "run " << run;
        created = manager.frame.CreationPosition(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowFrameTest,
    ::testing::Values(FrameCase{"TitleBarAndThinEdge", {20, 1}}, FrameCase{"Unframed", {0, 0}},
                      FrameCase{"ThickFrame", {32, 6}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace
