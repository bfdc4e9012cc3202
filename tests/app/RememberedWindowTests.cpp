#include "app/CommandLine.h"
#include "app/RememberedWindow.h"
#include "screens/ScratchSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quillfen::App::CommandLine;
using Quillfen::App::RememberedWindow;

struct SizeCase {
    const char* name;
    const char* file;                // settings.txt as the run before (or a hand edit) left it
    std::vector<std::string> flags;
    int width, height;               // the window to open
    int warnings;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class RememberedWindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

// A remembered size no window can take stopped every start with the driver's
// "Window is too large": it gives the default size instead, with one warning,
// and the run's own size is remembered over it at the end.
TEST_P(RememberedWindowSizeTest, OpensAtASizeAWindowCanTake) {
    const SizeCase& c = GetParam();
    Testing::ScratchSettings scratch;
    Testing::LogCapture log;
    scratch.StartWithFile(c.file);
    const auto parsed = CommandLine::Parse(c.flags);
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto settings = RememberedWindow::Settings(*parsed.options);
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.height, c.height);
    EXPECT_EQ(log.CountContaining("no window can take"), c.warnings);
    EXPECT_EQ(static_cast<int>(log.lines.size()), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RememberedWindowSizeTest,
    ::testing::Values(SizeCase{"AsLeft", "WindowWidth=1920\nWindowHeight=1080\n", {}, 1920, 1080, 0},
                      SizeCase{"AtTheBounds", "WindowWidth=16384\nWindowHeight=180\n", {}, 16384, 180, 0},
                      SizeCase{"NoneYet", "", {}, 1280, 720, 0},
                      SizeCase{"TooWide", "WindowWidth=16385\nWindowHeight=900\n", {}, 1280, 720, 1},
                      SizeCase{"TooLow", "WindowWidth=900\nWindowHeight=179\n", {}, 1280, 720, 1},
                      SizeCase{"BothOff", "WindowWidth=-5\nWindowHeight=2000000000\n", {}, 1280, 720, 1},
                      SizeCase{"TheFlagsWin", "WindowWidth=99999\nWindowHeight=900\n",
                               {"--width", "800", "--height", "600"}, 800, 600, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

} // namespace
