/*
 * Holds the reader of the difficulty table to the values it must read, the defaults it fills in
 * and the errors it raises, and the shipped table to its rising difficulty. The JSON is put
 * together from text: Record makes one level, File sets a table of levels beside the tutorial's
 * record, and the fixture writes the result to the scratch folder and loads it. The number of gun
 * levels goes along with each load, as the table must have a record for every one of them. The
 * last test reads the source tree's table instead.
 */
#include "content/assets/AssetTestSupport.h"
#include "content/assets/GameParamsInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Quillfen::DifficultyParams;
using Quillfen::GameParamsInfo;
using Quillfen::Content::GameParamsInfoAsset;

// One complete record; `extra` is spliced into the record's own fields.
std::string Record(float scoreLevel, const std::string& extra = "") {
    // `extra` follows the last field directly, so it has to bring its own leading comma.
    // std::to_string writes six decimals, so 0.5 goes in as 0.500000, which is still a valid JSON
    // number.
    return R"({ "scoreMultiplierLevel": )" + std::to_string(scoreLevel) +
           R"(, "timeScaleDurationMultiplierLevel": 0.5, "spikesRequiredForShield": 12,
              "spawnParameter": { "greenDelay": 2, "purpleDelay": 6, "blueDelay": 20, "yellowDelay": 14,
                                  "whiteDelay": 18, "redDelay": 16 })" +
           extra + " }";
}

// `table` and `tutorial` go in unchecked as whole JSON values, which lets the error cases pass a
// single object as the table or an array as the tutorial. `extra` adds top-level fields and needs
// a leading comma too.
std::string File(const std::string& table, const std::string& tutorial, const std::string& extra = "") {
    return R"({ "difficultyParams": )" + table + R"(, "tutorialDifficultyParams": )" + tutorial + extra +
           " }";
}

// Two records to go with the default of 2 gun levels; their score levels 1 and 2 tell them apart.
const std::string TWO_LEVELS = "[" + Record(1) + ", " + Record(2) + "]";

struct GameParamsInfoAssetTest : AssetTests::AssetFolderTest {
    GameParamsInfo Load(const std::string& json, int gunLevels = 2) {
        Write(GameParamsInfoAsset::FILE_NAME, json);
        return GameParamsInfoAsset::Load(folder.string(), gunLevels);
    }
    // Returns "" when the text loads; the loaded table is dropped, as only the message counts.
    std::string ErrorOf(const std::string& json, int gunLevels = 2) {
        return AssetTests::AssetErrorOf([&] { Load(json, gunLevels); });
    }
};

TEST_F(GameParamsInfoAssetTest, ReadsTheTableTheTutorialRecordAndTheMultipliers) {
    const GameParamsInfo info = Load(File(
        TWO_LEVELS, Record(0.5f), R"(, "bulletTimeScoreMultiplier": 4, "activeShieldScoreMultiplier": 1.5)"));
    // The highest index is one less than the number of records: 2 records give 1.
    EXPECT_EQ(info.MaxDifficultyIndex(), 1);
    EXPECT_FLOAT_EQ(info.GetDifficultyParams(0).ScoreMultiplierLevel, 1.0f);
    const DifficultyParams second = info.GetDifficultyParams(1);
    EXPECT_FLOAT_EQ(second.ScoreMultiplierLevel, 2.0f);
    EXPECT_FLOAT_EQ(second.TimeScaleDurationMultiplierLevel, 0.5f);
    EXPECT_FLOAT_EQ(second.SpikesRequiredForShield, 12.0f);
    // The six delays in Record all differ, so a reader that swapped two colours would fail one of
    // these lines.
    EXPECT_FLOAT_EQ(second.SpawnParameter.GreenDelay, 2.0f);
    EXPECT_FLOAT_EQ(second.SpawnParameter.PurpleDelay, 6.0f);
    EXPECT_FLOAT_EQ(second.SpawnParameter.BlueDelay, 20.0f);
    EXPECT_FLOAT_EQ(second.SpawnParameter.YellowDelay, 14.0f);
    EXPECT_FLOAT_EQ(second.SpawnParameter.WhiteDelay, 18.0f);
    EXPECT_FLOAT_EQ(second.SpawnParameter.RedDelay, 16.0f);
    // 0.5 occurs in neither level of the table, so this cannot pass on a record taken from there.
    EXPECT_FLOAT_EQ(info.TutorialDifficultyParams().ScoreMultiplierLevel, 0.5f);
    EXPECT_FLOAT_EQ(info.BulletTimeScoreMultiplier(), 4.0f);
    EXPECT_FLOAT_EQ(info.ActiveShieldScoreMultiplier(), 1.5f);
}

TEST_F(GameParamsInfoAssetTest, FieldsLeftOutKeepTheirDefaults) {
    // The three numbers and the spawnParameter object are given, while five of its six delays are
    // not: a delay may be left out, but a missing timeScaleDurationMultiplierLevel is an error, as
    // the next test shows.
    const std::string sparseDelays = R"({ "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": 1,
        "spikesRequiredForShield": 3, "spawnParameter": { "greenDelay": 2.5 } })";
    // One record, so the load asks for 1 gun level; the default of 2 would be refused.
    const GameParamsInfo info = Load(File("[" + sparseDelays + "]", Record(1)), 1);
    EXPECT_FLOAT_EQ(info.BulletTimeScoreMultiplier(), 5.0f);
    EXPECT_FLOAT_EQ(info.ActiveShieldScoreMultiplier(), 2.0f);
    const DifficultyParams level = info.GetDifficultyParams(0);
    EXPECT_FLOAT_EQ(level.SpawnParameter.GreenDelay, 2.5f);
    // A delay of 0 leaves that colour's spawner at the delay it had.
    EXPECT_FLOAT_EQ(level.SpawnParameter.PurpleDelay, 0.0f);
    EXPECT_FLOAT_EQ(level.SpawnParameter.RedDelay, 0.0f);
}

TEST_F(GameParamsInfoAssetTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        // A std::string, unlike the plain text of a fixed case, because most of these files are
        // joined together at run time and the case has to own the result.
        std::string json;
        int gunLevels;
        const char* mention;
    };
    // Each file is sound but for one fault, so the mention can name the exact field. One record
    // for 2 gun levels is too few, and an empty table is refused even for 0 gun levels: there must
    // always be at least one record. A delay may be 0, but a shield must cost at least 1 spike
    // kill, so 0 is refused there.
    const Case cases[] = {
        {File(TWO_LEVELS, Record(1), R"(, "bulletTimeScoreMultiplier": "lots")"), 2,
         "field 'bulletTimeScoreMultiplier': expected a number, found \"lots\""},
        {File(TWO_LEVELS, Record(1), R"(, "activeShieldScoreMultiplier": -2)"), 2,
         "field 'activeShieldScoreMultiplier': expected a multiplier of 0 or more, found the number -2"},
        {File(TWO_LEVELS, Record(1), R"(, "bulletTimeMultiplier": 5)"), 2,
         "unknown field 'bulletTimeMultiplier'"},
        {File(Record(1), Record(1)), 2, "field 'difficultyParams': expected an array of objects"},
        {File("[" + Record(1) + "]", Record(1)), 2,
         "field 'difficultyParams': expected a difficulty record for each of the 2 gun levels"},
        {File("[]", Record(1)), 0, "field 'difficultyParams': expected a difficulty record"},
        {R"({ "tutorialDifficultyParams": )" + Record(1) + " }", 1, "field 'difficultyParams' is missing"},
        {R"({ "difficultyParams": )" + TWO_LEVELS + " }", 2, "field 'tutorialDifficultyParams' is missing"},
        {File(TWO_LEVELS, "[1]"), 2, "field 'tutorialDifficultyParams': expected an object"},
        {File("[" + Record(1) + ", 7]", Record(1)), 2, "field 'difficultyParams[1]': expected an object"},
        {File("[" + Record(1) + R"(, { "scoreMultiplierLevel": 2 }])", Record(1)), 2,
         "field 'difficultyParams[1].timeScaleDurationMultiplierLevel' is missing"},
        {File("[" + Record(1) + ", " + Record(-1) + "]", Record(1)), 2,
         "field 'difficultyParams[1].scoreMultiplierLevel': expected a score level of 0 or more"},
        {File(TWO_LEVELS, R"({ "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": 1,
            "spikesRequiredForShield": 0, "spawnParameter": {} })"),
         2, "field 'tutorialDifficultyParams.spikesRequiredForShield': expected at least 1 spike kill"},
        {File(TWO_LEVELS, R"({ "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": true,
            "spikesRequiredForShield": 4, "spawnParameter": {} })"),
         2, "field 'tutorialDifficultyParams.timeScaleDurationMultiplierLevel': expected a number"},
        {File(TWO_LEVELS, R"({ "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": 1,
            "spikesRequiredForShield": 4, "spawnParameter": { "redDelay": -3 } })"),
         2, "field 'tutorialDifficultyParams.spawnParameter.redDelay': expected 0 or more seconds"},
        {File(TWO_LEVELS, R"({ "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": 1,
            "spikesRequiredForShield": 4, "spawnParameter": { "orangeDelay": 3 } })"),
         2, "unknown field 'tutorialDifficultyParams.spawnParameter.orangeDelay'"},
        {File(TWO_LEVELS, Record(1, R"(, "spawnParameters": {})")), 2,
         "unknown field 'tutorialDifficultyParams.spawnParameters'"},
        {"[]", 2, "must be an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json, c.gunLevels);
        EXPECT_NE(error.find(GameParamsInfoAsset::FILE_NAME), std::string::npos) << c.json;
        // The message may say more than the mention, as it is looked for anywhere in the text. A
        // file that wrongly loads gives "" and fails here.
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.json << "\n  gave: " << error;
    }
}

TEST_F(GameParamsInfoAssetTest, AMissingFileStopsTheLoad) {
    // The folder "elsewhere" is never made, so the loader finds no file and must throw rather than
    // fall back on defaults.
    EXPECT_THROW(GameParamsInfoAsset::Load((folder / "elsewhere").string(), 2), Engine::AssetError);
}

// The game's own table: a gentle tutorial, and spawns that quicken with every level.
TEST_F(GameParamsInfoAssetTest, TheShippedTableLoadsAndGrowsHarderLevelByLevel) {
    // The path is joined by the compiler, which works only while QUILLFEN_SOURCE_DIR is a string
    // literal.
    const GameParamsInfo info = GameParamsInfoAsset::Load(QUILLFEN_SOURCE_DIR "/assets", 5);
    // An index of 4 means at least five records, one for each gun level asked for; the table may
    // hold more. The test stops here if it is shorter.
    ASSERT_GE(info.MaxDifficultyIndex(), 4);
    const DifficultyParams& tutorial = info.TutorialDifficultyParams();
    // A longer delay means fewer spawns, so the tutorial has to send its green grunts more slowly
    // than the first real level.
    EXPECT_GT(tutorial.SpawnParameter.GreenDelay, info.GetDifficultyParams(0).SpawnParameter.GreenDelay);
    EXPECT_LT(tutorial.SpawnParameter.WhiteDelay, tutorial.SpawnParameter.YellowDelay)
        << "the tutorial's way out, a white grunt, comes before the shooters";
    // Starts at 1 because each level is compared with the one before it, and runs up to and
    // including the last record.
    for (int level = 1; level <= info.MaxDifficultyIndex(); ++level) {
        const DifficultyParams easier = info.GetDifficultyParams(level - 1);
        const DifficultyParams harder = info.GetDifficultyParams(level);
        // The green delay must shrink at every step, so two equal levels fail, while the score
        // level below may stay the same but never drop. The other colours' delays are not compared
        // here.
        EXPECT_LT(harder.SpawnParameter.GreenDelay, easier.SpawnParameter.GreenDelay) << level;
        EXPECT_GE(harder.ScoreMultiplierLevel, easier.ScoreMultiplierLevel) << level;
    }
}

} // namespace
