/*
 * Pushes a grid of springs with blasts and a moving pusher, and checks how far its points go, how
 * long they ripple and what lines are drawn from them. The first tests drive a SpringGrid directly
 * with Advance and look up points by place through Nearest. The later ones put a
 * SpringGridRenderer in a scene, where Step advances the grid on scaled time and leaves its lines
 * as strips in frame. Both halves share the grid of Arena, and the point and line counts expected
 * below follow from its size.
 */
#include "RenderTestSupport.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpringGrid.h"
#include "platform/render/SpringGridRenderer.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace RenderTesting {
namespace {

// The arena's grid: 18 units square, a point every half unit.
SpringGridSettings Arena() {
    SpringGridSettings settings;
    settings.halfSize = {9.0f, 9.0f};
    return settings;
}

// The point nearest to `at`.
struct Point {
    int column, row;
};
// Counts spacings from the first point: with points from -9 every 0.5, x = 3.5 gives 12.5 / 0.5 =
// column 25. Nothing is clamped, so the place asked for has to lie on the grid.
Point Nearest(const SpringGrid& grid, Vector2 at) {
    const Vector2 rest = grid.RestPosition(0, 0);
    const float spacing = grid.Settings().spacing;
    return {static_cast<int>(std::lround((at.x - rest.x) / spacing)),
            static_cast<int>(std::lround((at.y - rest.y) / spacing))};
}
Vector2 DisplacementAt(const SpringGrid& grid, Vector2 at) {
    const Point p = Nearest(grid, at);
    return grid.Displacement(p.column, p.row);
}

// Frames of about 1/hertz that add up to `seconds`.
void AdvanceFrames(SpringGrid& grid, float seconds, float hertz) {
    // Rounds to whole frames and then divides the time among them, so that every rate ends at the
    // same moment. For 0.1 s at 47 a second, 4.7 becomes 5 frames of 0.02 s. Very short times
    // still get one frame.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * hertz)));
    for (int i = 0; i < frames; ++i) grid.Advance(seconds / static_cast<float>(frames));
}

// The largest displacement seen at any frame while advancing.
float LargestWhileAdvancing(SpringGrid& grid, float seconds, float hertz) {
    float largest = 0.0f;
    // Keeps the frame length exact instead, so the total may miss the asked time by up to half a
    // frame.
    const int frames = static_cast<int>(std::lround(seconds * hertz));
    for (int i = 0; i < frames; ++i) {
        grid.Advance(1.0f / hertz);
        largest = std::max(largest, grid.LargestDisplacement());
    }
    return largest;
}

TEST(SpringGrid, ABlastPushesNearPointsOutwardAndLeavesFarOnesAlone) {
    SpringGrid grid(Arena());
    grid.Blast({2.0f, 1.0f}, 3.0f, 6.0f);
    AdvanceFrames(grid, 0.1f, 60.0f);
    // Both places are 1.5 units from the blast, half its radius: one straight to the side, where
    // the push has next to no y, the other straight down.
    const Vector2 right = DisplacementAt(grid, {3.5f, 1.0f}), below = DisplacementAt(grid, {2.0f, -0.5f});
    EXPECT_GT(right.x, 0.05f) << "pushed away from the blast";
    EXPECT_LT(std::fabs(right.y), 0.01f);
    EXPECT_LT(below.y, -0.05f);
    EXPECT_LT(DisplacementAt(grid, {-7.0f, -7.0f}).Magnitude(), 1e-4f) << "far away";
    EXPECT_LT(DisplacementAt(grid, {2.0f, 1.0f}).Magnitude(), 0.01f)
        << "the very centre is pushed every way at once";
    // The rim holds.
    for (int row = 0; row < grid.Rows(); ++row)
        EXPECT_EQ(grid.Displacement(grid.Columns() - 1, row), Vector2::Zero());
}

TEST(SpringGrid, ItSettlesBackToRestAFewSecondsAfterABlastAndSleeps) {
    SpringGrid grid(Arena());
    grid.Blast({0.0f, 0.0f}, 7.0f, 10.0f);
    AdvanceFrames(grid, 0.2f, 60.0f);
    ASSERT_GT(grid.LargestDisplacement(), 0.2f);
    AdvanceFrames(grid, 2.0f, 60.0f);
    EXPECT_GT(grid.LargestDisplacement(), 0.001f) << "still rippling";
    AdvanceFrames(grid, 2.0f, 60.0f);
    EXPECT_LT(grid.LargestDisplacement(), 0.005f);
    AdvanceFrames(grid, 1.0f, 60.0f);
    // At rest means exactly zero, as the loop below checks for each point, and not just too small
    // to see.
    EXPECT_TRUE(grid.IsAtRest());
    for (int row = 0; row < grid.Rows(); ++row)
        for (int column = 0; column < grid.Columns(); ++column)
            ASSERT_EQ(grid.Displacement(column, row), Vector2::Zero());
}

// Advanced at 30, 144 and 47 frames a second, a blast's bend follows the same course as at 60.
TEST(SpringGrid, TheBendIsTheSameAtAnyFrameRate) {
    const auto bentFor = [](float hertz, float seconds) {
        SpringGrid grid(Arena());
        grid.Blast({-3.0f, 2.0f}, 4.5f, 8.0f);
        AdvanceFrames(grid, seconds, hertz);
        return grid;
    };
    for (const float seconds : {0.1f, 0.5f, 1.5f}) {
        const SpringGrid reference = bentFor(60.0f, seconds);
        const float peak = reference.LargestDisplacement();
        for (const float hertz : {30.0f, 144.0f, 47.0f}) {
            SCOPED_TRACE(std::to_string(hertz) + " Hz after " + std::to_string(seconds) + " s");
            const SpringGrid other = bentFor(hertz, seconds);
            // Compares point by point, so a bend with the right height in the wrong place fails
            // too.
            float worst = 0.0f;
            for (int row = 0; row < reference.Rows(); ++row)
                for (int column = 0; column < reference.Columns(); ++column)
                    worst = std::max(
                        worst,
                        (other.Displacement(column, row) - reference.Displacement(column, row)).Magnitude());
            // The tolerance shrinks with the bend, 5% of its peak, and the small constant keeps it
            // usable once the ripple has nearly died away.
            EXPECT_LT(worst, 0.05f * peak + 1e-4f);
        }
    }
}

TEST(SpringGrid, NoBlastTakesAPointFurtherThanTheLimit) {
    SpringGrid grid(Arena());
    // Five blasts on one spot with no time between them, so their pushes add up before the grid
    // can answer.
    for (int i = 0; i < 5; ++i) grid.Blast({1.0f, -1.0f}, 5.0f, 200.0f);
    // Watched at every frame and not just at the end, first in short frames and then in long ones,
    // since a point could pass the limit and come back in between.
    EXPECT_LE(LargestWhileAdvancing(grid, 1.0f, 144.0f), grid.Settings().maxDisplacement + 1e-5f);
    EXPECT_LE(LargestWhileAdvancing(grid, 4.0f, 30.0f), grid.Settings().maxDisplacement + 1e-5f);
    AdvanceFrames(grid, 3.0f, 60.0f);
    EXPECT_TRUE(grid.IsAtRest()) << "and still it settles";
}

TEST(SpringGrid, AtALowerStrengthTheBendsAreSmallerAndShorter) {
    const auto bend = [](float strength) {
        SpringGrid grid(Arena());
        grid.SetStrength(strength);
        grid.Blast({0.0f, 0.0f}, 4.0f, 6.0f);
        struct {
            float peak;
            // The half second already played while looking for the peak counts towards the
            // settling time.
            float seconds;
        } bend{LargestWhileAdvancing(grid, 0.5f, 60.0f), 0.5f};
        // The 10 s bound ends the loop if a grid never comes to rest.
        for (; !grid.IsAtRest() && bend.seconds < 10.0f; bend.seconds += 1.0f / 60.0f)
            grid.Advance(1.0f / 60.0f);
        return bend;
    };
    const auto full = bend(1.0f), reduced = bend(0.25f);
    EXPECT_LT(reduced.peak, 0.35f * full.peak);
    EXPECT_LT(reduced.seconds, 0.7f * full.seconds);
    EXPECT_GT(reduced.peak, 0.0f) << "softened, not gone";
}

TEST(SpringGrid, APusherLeavesADentWhileItStaysAndTheGridSettlesOnceItGoes) {
    SpringGrid grid(Arena());
    for (int i = 0; i < 60; ++i) {
        // Set anew each frame to move it: 0.1 units a frame from x = -4 to -4 + 5.9 = 1.9 at the
        // last one.
        grid.SetPusher(0, {-4.0f + 0.1f * static_cast<float>(i), 0.0f}, 1.4f, 90.0f);
        grid.Advance(1.0f / 60.0f);
    }
    // The nearest point is (2, 0.5), well inside the pusher's radius of 1.4 around (1.9, 0).
    EXPECT_GT(DisplacementAt(grid, {2.0f, 0.7f}).y, 0.02f) << "pushed aside beside the pusher";
    // The pusher passed here 49 frames earlier and is now 4.9 units away, so what is left is the
    // grid's own ripple.
    EXPECT_GT(DisplacementAt(grid, {-3.0f, 0.0f}).Magnitude(), 1e-3f) << "a wake behind it";
    EXPECT_LT(DisplacementAt(grid, {6.0f, 6.0f}).Magnitude(), 1e-3f);
    grid.ClearPusher(0);
    AdvanceFrames(grid, 5.0f, 60.0f);
    EXPECT_TRUE(grid.IsAtRest());
}

TEST(SpringGrid, AGapLongerThanTheRippleFindsTheGridAtRest) {
    SpringGrid grid(Arena());
    grid.Blast({0.0f, 0.0f}, 4.0f, 6.0f);
    // A single long step, which has to end at rest at once and not leave a bend from one huge step
    // of the springs.
    grid.Advance(SpringGrid::SETTLED_AFTER + 1.0f);
    EXPECT_TRUE(grid.IsAtRest());
    EXPECT_EQ(grid.Displacement(18, 20), Vector2::Zero());
}

// ---- drawn ------------------------------------------------------------------

struct SpringGridDrawing : RenderFixture {
    // Belongs to the scene object that holds it. The fixture just keeps the pointer.
    SpringGridRenderer* renderer = nullptr;

    SpringGridDrawing() {
        SpringGridLook look;
        look.color = {0.1f, 0.2f, 0.3f, 0.5f};
        look.bentColor = {0.3f, 0.6f, 1.2f, 1.0f};
        renderer = t.Create("Grid")->AddComponent<SpringGridRenderer>(Arena(), look);
    }

    // The strip of the vertical line at x.
    const StripItem* VerticalLine(float x) const {
        // Finds a line by its two ends, which stay on the rim while the middle may bend. Returns
        // null if there is none. The pointer leads into the current frame, so look the line up
        // again after each Step.
        for (const StripItem& strip : frame.strips) {
            const StripPoint& first = frame.stripPoints[strip.firstPoint];
            const StripPoint& last = frame.stripPoints[strip.firstPoint + strip.pointCount - 1];
            if (std::fabs(first.position.x - x) < 1e-4f && std::fabs(last.position.x - x) < 1e-4f &&
                first.position.y < last.position.y - 1.0f)
                return &strip;
        }
        return nullptr;
    }
    // The furthest any point of the line lies to either side of x, 0 for a straight line.
    float Straying(const StripItem& strip, float x) const {
        float most = 0.0f;
        for (uint32_t i = 0; i < strip.pointCount; ++i)
            most = std::max(most, std::fabs(frame.stripPoints[strip.firstPoint + i].position.x - x));
        return most;
    }
};

TEST_F(SpringGridDrawing, AtRestEachLineIsOneStraightStripInTheRestColour) {
    Step();
    EXPECT_EQ(frame.strips.size(), 38u) << "19 lines each way, a unit apart";
    // Two points for each of the 38 strips: a straight line needs just its ends.
    EXPECT_EQ(frame.stripPoints.size(), 76u);
    for (const StripPoint& point : frame.stripPoints) ExpectNear(point.color, renderer->Look().color);
}

TEST_F(SpringGridDrawing, ABlastBendsTheLinesNearItInBrighterColoursAndTheGridRunsOnScaledTime) {
    renderer->Grid().Blast({3.0f, 0.0f}, 3.0f, 8.0f);
    // Frames still run at scale 0, but none of their time reaches the grid, so the blast waits
    // until the scale is back at 1.
    Time::SetTimeScale(0.0f);
    Step(10);
    const StripItem* still = VerticalLine(5.0f);
    ASSERT_NE(still, nullptr);
    EXPECT_LT(Straying(*still, 5.0f), 1e-4f) << "no time has passed for it";
    Time::SetTimeScale(1.0f);
    Step(6);
    const StripItem* near = VerticalLine(5.0f);
    const StripItem* far = VerticalLine(-6.0f);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_GT(Straying(*near, 5.0f), 0.1f);
    // 37 grid points with 36 between them make 73 for a fully bent line, against 2 for a straight
    // one.
    EXPECT_GT(near->pointCount, 60u) << "a point every half unit and one between";
    EXPECT_EQ(far->pointCount, 2u);
    float brightest = 0.0f;
    for (uint32_t i = 0; i < near->pointCount; ++i)
        brightest = std::max(brightest, frame.stripPoints[near->firstPoint + i].color.b);
    // Blue is 0.3 at rest and 1.2 when bent, so 0.6 is a third of the way to the bent colour.
    EXPECT_GT(brightest, 0.6f);
}

TEST_F(SpringGridDrawing, WhereNobodySeesTheFramesTheGridHoldsStill) {
    RenderWorld::Of(t.world).SetFramesAreSeen(false);
    renderer->Grid().Blast({3.0f, 0.0f}, 3.0f, 8.0f);
    Step(6);
    // The same blast and as many steps bend the grid in the test above. Here they must leave no
    // bend behind.
    EXPECT_TRUE(renderer->Grid().IsAtRest());
    EXPECT_EQ(frame.stripPoints.size(), 76u) << "every line straight";
}

} // namespace
} // namespace RenderTesting
