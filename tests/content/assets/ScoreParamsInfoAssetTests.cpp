/*
 * Tests how the score multiplier table is read from its JSON file and how it is looked up by
 * level. The fixture writes each text under the asset's fixed file name and loads it through the
 * same call that the last test uses on the shipped file.
 */
#include "content/assets/AssetTestSupport.h"
#include "content/assets/ScoreParamsInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Quillfen::ScoreParamsInfo;
using Quillfen::Content::ScoreParamsInfoAsset;

struct ScoreParamsInfoAssetTest : AssetTests::AssetFolderTest {
    ScoreParamsInfo Load(const std::string& json) {
        Write(ScoreParamsInfoAsset::FILE_NAME, json);
        return ScoreParamsInfoAsset::Load(folder.string());
    }
    std::string ErrorOf(const std::string& json) {
        return AssetTests::AssetErrorOf([&] { Load(json); });
    }
};

TEST_F(ScoreParamsInfoAssetTest, ReadsTheLevelsAndAnswersZeroOutsideThem) {
    // The 0 among the levels is valid, and the values need not rise: loading accepts this table,
    // and just the last test asks for rising levels, in the shipped file.
    const ScoreParamsInfo info = Load(R"({ "scoreMultiplierLevels": [1, 1.5, 0, 4] })");
    ASSERT_EQ(info.ScoreMultiplierLevels().size(), 4u);
    EXPECT_FLOAT_EQ(info.GetScoreMultiplierLevelAt(0), 1.0f);
    EXPECT_FLOAT_EQ(info.GetScoreMultiplierLevelAt(1), 1.5f);
    EXPECT_FLOAT_EQ(info.GetScoreMultiplierLevelAt(3), 4.0f);
    // -1 and 4 lie just outside the four levels, and the lookup answers 0 for them instead of
    // failing.
    EXPECT_EQ(info.GetScoreMultiplierLevelAt(-1), 0.0f);
    EXPECT_EQ(info.GetScoreMultiplierLevelAt(4), 0.0f);
    EXPECT_TRUE(Load("{}").ScoreMultiplierLevels().empty()) << "an absent table is an empty one";
}

TEST_F(ScoreParamsInfoAssetTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mention;
    };
    // Errors count elements from 0, so -0.5, the third one, is reported as [2].
    const Case cases[] = {
        {R"({ "scoreMultiplierLevels": 2 })", "field 'scoreMultiplierLevels': expected an array of numbers"},
        {R"({ "scoreMultiplierLevels": [1, "two"] })", "field 'scoreMultiplierLevels': expected an array"},
        {R"({ "scoreMultiplierLevels": [1, 2, -0.5] })",
         "field 'scoreMultiplierLevels[2]': expected a score level of 0 or more"},
        {R"({ "scoreMultiplierLevel": [1] })", "unknown field 'scoreMultiplierLevel'"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(ScoreParamsInfoAsset::FILE_NAME), std::string::npos) << c.json << "\n" << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.json << "\n" << error;
    }
}

TEST(ScoreParamsInfoShippedAsset, LoadsWithALevelPerDifficulty) {
    const ScoreParamsInfo info = ScoreParamsInfoAsset::Load(std::string(QUILLFEN_SOURCE_DIR) + "/assets");
    // The loader accepts an empty table, which would let the loop below pass without a single
    // comparison.
    ASSERT_FALSE(info.ScoreMultiplierLevels().empty());
    // Starts at 1 so that each level has one before it to compare with; equal neighbours pass.
    for (size_t i = 1; i < info.ScoreMultiplierLevels().size(); ++i)
        EXPECT_GE(info.ScoreMultiplierLevels()[i], info.ScoreMultiplierLevels()[i - 1]) << "harder pays more";
}

} // namespace
