/*
 * Drives a score component and its text label through fixed time steps, checking that the total
 * changes at once while the displayed number catches up over several frames. Each case builds a
 * fresh world, adds points, then runs frames and compares the numbers shown. Rounding, clamping at
 * the int limit and rejection of non-finite increments are covered too.
 */
#include "game/ScoreManager.h"
#include "platform/ui/TextLabel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace {

using General::Score::ScoreManager;

// Exact in binary, so four steps make exactly half a second. A count's first frame still shows its
// starting value, so reaching the total takes five frames.
constexpr float LABEL_FRAME = 0.125f;

struct ScoreLabel {
    Testing::TestWorld test;
    Engine::TextLabel* label;
    ScoreManager* score;

    ScoreLabel() {
        Engine::SceneObject* object = test.Create("Score");
        label = object->AddComponent<Engine::TextLabel>();
        score = object->AddComponent<ScoreManager>();
    }
    // The number on the label after each of `frames` frames.
    std::vector<int> Shown(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            test.RunFrames(1, LABEL_FRAME);
            shown.push_back(score->ScoreText());
            // Runs every frame, so calls that discard the returned numbers still check the label.
            EXPECT_EQ(label->Text(), std::to_string(score->ScoreText()));
        }
        return shown;
    }
};

TEST(ScoreManager, TheLabelCountsUpToTheNewTotalOverHalfASecond) {
    ScoreLabel s;
    EXPECT_EQ(s.label->Text(), "0") << "the label shows the total from the start";
    s.score->AddScore(5.0f);
    s.Shown(5);
    s.score->AddScore(10.0f);
    EXPECT_EQ(s.score->Score(), 15) << "the total jumps at once";
    // A quarter of the way is 5 + 10 * 0.25 = 7.5, shown as 8. The sixth frame proves the number
    // stays at 15.
    EXPECT_EQ(s.Shown(6), (std::vector<int>{5, 8, 10, 13, 15, 15}));
    EXPECT_FALSE(s.score->IsAnimating());
}

TEST(ScoreManager, AnAdditionDuringACountStartsAgainFromThePreviousTotal) {
    ScoreLabel s;
    s.score->AddScore(10.0f);
    EXPECT_EQ(s.Shown(2), (std::vector<int>{0, 3}));
    s.score->AddScore(10.0f);
    // Restarts from 10, the previous total, not from the 3 on display.
    EXPECT_EQ(s.Shown(5), (std::vector<int>{10, 13, 15, 18, 20}));
}

TEST(ScoreManager, AddsRoundedUpAndKeepsTheTotalAValidScore) {
    struct Case {
        float start;
        float added;
        int total;
        const char* label;
    };
    // Rounding goes towards positive infinity, so -7.5 becomes -7. Sums beyond int stop at
    // INT_MAX.
    const Case cases[] = {
        {0.0f, 2.5f, 3, "3"},
        {5.0f, 0.01f, 6, "6"},
        {5.0f, 3.0f, 8, "8"},
        {5.0f, 0.0f, 5, "5"},
        {0.0f, -7.5f, -7, "-7"},
        {2'000'000'000.0f, 2'000'000'000.0f, INT_MAX, "2147483647"},
        {0.0f, 1e30f, INT_MAX, "2147483647"},
    };
    for (const Case& c : cases) {
        ScoreLabel s;
        s.score->AddScore(c.start);
        s.score->AddScore(c.added);
        EXPECT_EQ(s.score->Score(), c.total) << c.start << " + " << c.added;
        EXPECT_TRUE(s.score->IsAnimating()) << "even a flat count runs";
        s.Shown(5);
        EXPECT_EQ(s.label->Text(), c.label) << c.start << " + " << c.added;
    }
}

TEST(ScoreManager, AnIncrementThatIsNotANumberLeavesTheTotalAndSaysSoOnce) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Zero times infinity yields NaN.
    for (const float broken : {0.0f * infinity, infinity, -infinity}) {
        ScoreLabel s;
        s.score->AddScore(1234.0f);
        s.Shown(5);
        s.score->AddScore(broken);
        // The repeat shows that a second bad increment logs nothing more.
        s.score->AddScore(broken);
        EXPECT_EQ(s.score->Score(), 1234) << broken;
        s.Shown(5);
        EXPECT_EQ(s.label->Text(), "1234") << broken;
        s.score->AddScore(1.0f);
        EXPECT_EQ(s.score->Score(), 1235) << "later points still count";
        EXPECT_EQ(s.test.log.CountContaining("is not a number of points"), 1) << broken;
    }
}

} // namespace
