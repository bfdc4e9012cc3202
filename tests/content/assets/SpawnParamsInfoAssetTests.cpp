/*
 * Tests how the spawn delays per level are read from their JSON file, how they are looked up, and
 * whether the shipped file agrees with the difficulty table. The fixture keeps a temporary folder
 * of its own, writes each text there under the fixed file name and loads it, replacing the one
 * before. The last test needs no fixture: it loads both shipped assets and compares them level by
 * level, so a delay changed in one has to be changed in the other too.
 */
#include "content/assets/GameParamsInfoAsset.h"
#include "content/assets/SpawnParamsInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Quillfen::SpawnParamsInfo;
using Quillfen::Content::SpawnParamsInfoAsset;

struct SpawnParamsInfoAssetTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("quillfen-spawn-params-" + std::to_string(::getpid()));
    void SetUp() override {
        // Clears what an earlier run with the same id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    SpawnParamsInfo Load(const std::string& json) {
        // The stream is a temporary and closes at the end of the statement, so the text is written
        // out before the load reads it.
        std::ofstream(folder / SpawnParamsInfoAsset::FILE_NAME) << json;
        return SpawnParamsInfoAsset::Load(folder.string());
    }
    std::string ErrorOf(const std::string& json) {
        // Catches AssetError alone; another exception escapes and fails the test rather than
        // passing as a message.
        try {
            Load(json);
        } catch (const Engine::AssetError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(SpawnParamsInfoAssetTest, ReadsTheRecordsAndAnswersZerosOutsideThem) {
    const SpawnParamsInfo info = Load(R"({ "spawnParameters": [
        { "greenDelay": 2.5, "purpleDelay": 6, "blueDelay": 20, "whiteDelay": 18 },
        { "greenDelay": 1.5, "whiteDelay": 0 } ] })");
    ASSERT_EQ(info.AllSpawnParameters().size(), 2u);
    const SpawnParamsInfo::SpawnParameters first = info.GetSpawnParametersAt(0);
    EXPECT_FLOAT_EQ(first.GreenDelay, 2.5f);
    EXPECT_FLOAT_EQ(first.PurpleDelay, 6.0f);
    EXPECT_FLOAT_EQ(first.BlueDelay, 20.0f);
    EXPECT_FLOAT_EQ(first.WhiteDelay, 18.0f);
    const SpawnParamsInfo::SpawnParameters second = info.GetSpawnParametersAt(1);
    EXPECT_FLOAT_EQ(second.GreenDelay, 1.5f);
    EXPECT_EQ(second.PurpleDelay, 0.0f) << "an absent delay is 0";
    // 2 is the first index past the two records, -1 lies before them and 100 far beyond.
    for (const int outside : {-1, 2, 100}) {
        const SpawnParamsInfo::SpawnParameters none = info.GetSpawnParametersAt(outside);
        EXPECT_EQ(none.GreenDelay + none.PurpleDelay + none.BlueDelay + none.WhiteDelay, 0.0f) << outside;
    }
    EXPECT_TRUE(Load("{}").AllSpawnParameters().empty()) << "an absent table is an empty one";
}

TEST_F(SpawnParamsInfoAssetTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mention;
    };
    // The path in the error leads to the exact record: where the first record is empty and valid,
    // the -2 in the second is reported under [1].
    const Case cases[] = {
        {R"({ "spawnParameters": { "greenDelay": 1 } })",
         "field 'spawnParameters': expected an array of objects"},
        {R"({ "spawnParameters": [3] })", "field 'spawnParameters[0]': expected an object"},
        {R"({ "spawnParameters": [{ "greenDelay": "soon" }] })",
         "field 'spawnParameters[0].greenDelay': expected a number"},
        {R"({ "spawnParameters": [{}, { "blueDelay": -2 }] })",
         "field 'spawnParameters[1].blueDelay': expected 0 or more seconds"},
        {R"({ "spawnParameters": [{ "yellowDelay": 4 }] })",
         "unknown field 'spawnParameters[0].yellowDelay'"},
        {R"({ "spawnParameter": [] })", "unknown field 'spawnParameter'"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(SpawnParamsInfoAsset::FILE_NAME), std::string::npos) << c.json << "\n" << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.json << "\n" << error;
    }
    // A missing file is an error, whereas a file without the table, as above, gives an empty one.
    fs::remove(folder / SpawnParamsInfoAsset::FILE_NAME);
    EXPECT_THROW(SpawnParamsInfoAsset::Load(folder.string()), Engine::AssetError);
}

TEST(SpawnParamsInfoShippedAsset, MatchesTheDifficultyTablesDelaysLevelByLevel) {
    const std::string assets = std::string(QUILLFEN_SOURCE_DIR) + "/assets";
    const SpawnParamsInfo info = SpawnParamsInfoAsset::Load(assets);
    const Quillfen::GameParamsInfo table = Quillfen::Content::GameParamsInfoAsset::Load(assets, 5);
    // The highest index is one less than the number of levels, so five records would go with an
    // index of 4. Stopping here on a mismatch keeps the loop from comparing against the zeros that
    // a level outside the records gives.
    ASSERT_EQ(static_cast<int>(info.AllSpawnParameters().size()), table.MaxDifficultyIndex() + 1);
    for (int level = 0; level <= table.MaxDifficultyIndex(); ++level) {
        const SpawnParamsInfo::SpawnParameters delays = info.GetSpawnParametersAt(level);
        const Quillfen::SpawnParameters& game = table.GetDifficultyParams(level).SpawnParameter;
        EXPECT_FLOAT_EQ(delays.GreenDelay, game.GreenDelay) << level;
        EXPECT_FLOAT_EQ(delays.PurpleDelay, game.PurpleDelay) << level;
        EXPECT_FLOAT_EQ(delays.BlueDelay, game.BlueDelay) << level;
        EXPECT_FLOAT_EQ(delays.WhiteDelay, game.WhiteDelay) << level;
    }
}

} // namespace
