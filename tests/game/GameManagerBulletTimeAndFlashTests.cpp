/*
 * Checks the game manager's two timed effects, bullet time and the screen flash, by triggering
 * them and reading the time scale, colour grading, sounds and score steps at chosen moments. Most
 * checks sit just before and just after an expected end, so the run lengths add up to a timeline
 * and changing one shifts those after it. Durations count in real seconds even while the time
 * scale is lowered.
 */
#include "game/GameManagerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Game;

// ---- bullet time
// -------------------------------------------------------------------

TEST_F(GameManagerTest, BulletTimeSlowsLocksGradesAndRaisesTheScoreLevelUntilItEnds) {
    StartGameAtLevel(1);
    manager->OnBlueGruntKilled(2.0f);
    EXPECT_TRUE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE);
    EXPECT_TRUE(TimeUtil::Instance()->BlockChange());
    EXPECT_EQ(Playing(Type::BulletTimeStart), 1);
    EXPECT_EQ(score.levelMultiplierSteps, std::vector<float>{5.0f});

    // An ordinary kill sets the scale to 0.5, as the end of this case shows; here the block on
    // changes must keep it out.
    manager->OnGruntKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE) << "no other slow motion gets in";
    // The look comes on in scaled time: its second takes four real ones at a
    // quarter of the speed, so when these two real seconds of bullet time are
    // over it is half way.
    test.RunFor(1.98f);
    EXPECT_TRUE(manager->InBulletTime());
    EXPECT_NEAR(Grading().Saturation(), INITIAL_SATURATION + (-60.0f - INITIAL_SATURATION) * 0.5f, 1.0f);
    // 1.98 and 0.04 make 2.02 seconds, just past the duration of 2.
    test.RunFor(0.04f);
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(TimeUtil::Instance()->BlockChange());
    EXPECT_EQ(Playing(Type::BulletTimeEnd), 1);
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Grading().Saturation(), INITIAL_SATURATION) << "the look is taken off again";
    // The same kill as before now gets its slow motion, which proves that the block is gone and
    // not merely reported as gone.
    manager->OnGruntKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(GameManagerTest, ASecondBlueKillRestartsBulletTimeWithItsOwnDuration) {
    struct Case {
        const char* name;
        float first, secondAt, second;
    };
    const Case cases[] = {
        {"longer", 2.0f, 1.0f, 3.0f},  // ends at 4 instead of 2
        {"shorter", 4.0f, 1.0f, 1.0f}, // ends at 2 instead of 4
    };
    StartGameAtLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The score probe is shared by both cases, so the steps of the previous one must be
        // dropped first.
        score.levelMultiplierSteps.clear();
        manager->OnBlueGruntKilled(c.first);
        test.RunFor(c.secondAt);
        manager->OnBlueGruntKilled(c.second);
        EXPECT_EQ(Playing(Type::BulletTimeStart), 1) << "no second start";
        EXPECT_EQ(score.levelMultiplierSteps, std::vector<float>{5.0f}) << "no second raise";
        // The two runs straddle the new end by 0.04 seconds. In the longer case they stop at 3.96
        // and 4.04, in the shorter at 1.96 and 2.04.
        test.RunFor(c.second - 0.04f);
        EXPECT_TRUE(manager->InBulletTime());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE);
        test.RunFor(0.08f);
        EXPECT_FALSE(manager->InBulletTime());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
        // In the shorter case the first countdown would have ended at 4, after the check at 2.04.
        // Waiting past it shows that the replaced countdown does nothing, and lets the start sound
        // finish so that the next case can count one again.
        test.RunFor(std::max(c.first, 5.0f)); // every sound and countdown of this case is over
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(GameManagerTest, BulletTimeOutlivesThePlayersDeath) {
    StartGameAtLevel(1);
    manager->OnBlueGruntKilled(1.0f);
    manager->OnPlayerDied();
    // The end must still restore the scale and take back the five score levels, although the
    // player died in between.
    test.RunFor(1.1f);
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
}

// ---- flashes
// -----------------------------------------------------------------------

TEST_F(GameManagerTest, AFlashRisesIsHeldAndFallsAndASecondScreenFlashIsIgnored) {
    StartGame();
    test.RunFor(3.1f); // the fade-in is over
    manager->ScreenFlash();
    EXPECT_TRUE(manager->IsFlashing());
    test.RunFor(0.6f);
    EXPECT_FLOAT_EQ(Exposure(), 4.0f);
    EXPECT_EQ(Grading().ColorFilter(), FLASH_COLOR);
    // Had this call restarted the flash, it would still be running at 2.52 seconds, where the
    // flash is expected to be over.
    manager->ScreenFlash();
    test.RunFor(1.86f); // 2.46 s since the flash began
    EXPECT_TRUE(manager->IsFlashing()) << "the ignored flash does not prolong it";
    test.RunFor(0.06f);
    EXPECT_FALSE(manager->IsFlashing());
    test.RunFor(0.6f);
    EXPECT_FLOAT_EQ(Exposure(), INITIAL_EXPOSURE);
    EXPECT_EQ(Grading().ColorFilter(), INITIAL_FILTER);
}

TEST_F(GameManagerTest, AHitFlashDuringAFlashKeepsItsColourAndHoldsItFromTheHit) {
    StartGame();
    test.RunFor(3.1f);
    // Goes frame by frame to get an exact count. The cap of 1000 makes a flash that never ends
    // fail the comparison instead of hanging the test.
    const auto framesUntilTheFlashEnds = [this] {
        int frames = 0;
        while (manager->IsFlashing() && frames < 1000) {
            test.RunFrames(1);
            ++frames;
        }
        return frames;
    };
    manager->ScreenFlash();
    const int aFlashsFrames = framesUntilTheFlashEnds();
    test.RunFor(1.0f);

    manager->ScreenFlash();
    // Two seconds in, the first flash is still on, so the hit lands during it.
    test.RunFor(2.0f);
    manager->HitFlash();
    test.RunFor(2.46f);
    EXPECT_TRUE(manager->IsFlashing());
    EXPECT_EQ(Grading().ColorFilter(), FLASH_COLOR);
    // The frames already spent in the 2.46 seconds are added to those left, so the sum counts from
    // the hit and can be compared with a whole flash.
    EXPECT_EQ(framesUntilTheFlashEnds() + static_cast<int>(std::lround(2.46f / Testing::TestWorld::FRAME)),
              aFlashsFrames)
        << "held as long as a new flash, counted from the hit's own frame";

    test.RunFor(1.0f);
    // With no flash running, the hit shows its own colour and an exposure of 3 instead of 4.
    manager->HitFlash();
    test.RunFor(0.6f);
    EXPECT_EQ(Grading().ColorFilter(), HIT_COLOR);
    EXPECT_FLOAT_EQ(Exposure(), 3.0f);
}

} // namespace
