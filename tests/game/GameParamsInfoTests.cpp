/*
 * Checks how the table of difficulty records answers at its edges: the highest index, a lookup
 * outside the table, and an asset built without records. Level builds recognizable non-zero
 * records to fill the table, and ExpectAllZero confirms that a lookup returned none of them.
 */
#include "game/GameParamsInfo.h"

#include <gtest/gtest.h>

namespace {

using Quillfen::DifficultyParams;
using Quillfen::GameParamsInfo;

DifficultyParams Level(float scoreLevel) {
    DifficultyParams params;
    params.ScoreMultiplierLevel = scoreLevel;
    params.TimeScaleDurationMultiplierLevel = 1.0f;
    params.SpikesRequiredForShield = 10.0f;
    params.SpawnParameter.GreenDelay = 2.0f;
    params.SpawnParameter.RedDelay = 9.0f;
    return params;
}

void ExpectAllZero(const DifficultyParams& params) {
    EXPECT_EQ(params.ScoreMultiplierLevel, 0.0f);
    EXPECT_EQ(params.TimeScaleDurationMultiplierLevel, 0.0f);
    EXPECT_EQ(params.SpikesRequiredForShield, 0.0f);
    EXPECT_EQ(params.SpawnParameter.GreenDelay, 0.0f);
    EXPECT_EQ(params.SpawnParameter.PurpleDelay, 0.0f);
    EXPECT_EQ(params.SpawnParameter.BlueDelay, 0.0f);
    EXPECT_EQ(params.SpawnParameter.YellowDelay, 0.0f);
    EXPECT_EQ(params.SpawnParameter.WhiteDelay, 0.0f);
    EXPECT_EQ(params.SpawnParameter.RedDelay, 0.0f);
}

TEST(GameParamsInfo, AnIndexOutsideTheTableGivesTheAllZeroRecord) {
    const GameParamsInfo info({Level(1), Level(2), Level(3)}, Level(0.5f));
    EXPECT_EQ(info.MaxDifficultyIndex(), 2);
    EXPECT_EQ(info.GetDifficultyParams(0).ScoreMultiplierLevel, 1.0f);
    EXPECT_EQ(info.GetDifficultyParams(2).ScoreMultiplierLevel, 3.0f);
    // -1 and 3 are the nearest misses on either side of indices 0 to 2. A lookup that clamped
    // would return level 1 or 3 and fail here.
    for (int index : {-1, 3, -1000, 1000}) {
        SCOPED_TRACE(index);
        ExpectAllZero(info.GetDifficultyParams(index));
    }
}

TEST(GameParamsInfo, AnEmptyAssetHasNoLevelsAndTheDefaultMultipliers) {
    const GameParamsInfo info;
    EXPECT_EQ(info.MaxDifficultyIndex(), -1);
    // The highest index of an empty table, -1, is itself outside it, so passing it straight back
    // gives zeros.
    ExpectAllZero(info.GetDifficultyParams(info.MaxDifficultyIndex()));
    ExpectAllZero(info.TutorialDifficultyParams());
    EXPECT_EQ(info.BulletTimeScoreMultiplier(), 5.0f);
    EXPECT_EQ(info.ActiveShieldScoreMultiplier(), 2.0f);
}

} // namespace
