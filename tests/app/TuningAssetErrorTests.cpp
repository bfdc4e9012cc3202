// The game's own tuning assets, each broken in one way that matters for play:
// start-up stops with one line naming the file and the field.

#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::RunCommand;

// One way to break one asset. The strings are literals, and a null json stands for a removed file,
// unlike the text "null", which is written as the file's contents.
struct BrokenAsset {
    const char* name;
    const char* file;  // below the asset folder
    const char* json;  // its new contents; none: the file is removed
    const char* named; // the file or folder the message names, below the asset folder
    const char* mention;
};

// Found by GoogleTest when it prints a parameter. Without it a failing case would be shown as the
// raw bytes of five pointers.
void PrintTo(const BrokenAsset& c, std::ostream* out) { *out << c.name; }

class TuningAssetError : public ::testing::TestWithParam<BrokenAsset> {};

// Runs the real executable on a full copy of the game's assets in which one file has been replaced
// or removed. Since everything else is intact, the message can only be about that file.
TEST_P(TuningAssetError, StopsStartUpWithOneLineNamingTheFileAndTheField) {
    const BrokenAsset& c = GetParam();
    const fs::path assets = fs::temp_directory_path() / ("quillfen-tuning-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(QUILLFEN_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    if (c.json)
        std::ofstream(assets / c.file) << c.json;
    else
        fs::remove(assets / c.file);

    const auto result = RunCommand(Game() + " --headless --seconds 1 --assets " + assets.string());
    fs::remove_all(assets);
    // The copy is already gone here. The checks need nothing but the captured output and the path.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find((assets / c.named).string()), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(c.mention), std::string::npos) << result.output;
    // The first line break has to be the last character, so a second line of any kind fails the
    // case.
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << "one line:\n" << result.output;
}

// The cases go beyond text that does not parse. A pool of 20 bullets is well formed but too small
// for the guns, a single gun layout leaves later unlock levels without one, and an empty list of
// spawn delays misses its 6 entries. Two cases remove a pool file, where the message has to name
// the missing pool type as well as the path.
INSTANTIATE_TEST_SUITE_P(
    GameAssets, TuningAssetError,
    ::testing::Values(
        BrokenAsset{
            "BulletPoolTooSmallForEveryGun", "PoolInfo/PlayerBullet.json",
            R"({"template": "PlayerBullet", "poolType": "BaseTransformBoundBullet", "poolCount": 20})",
            "PoolInfo/PlayerBullet.json", "field 'poolCount': expected at least"},
        BrokenAsset{"CraftTuningOfTheWrongType", "CharacterInfo.json", R"({"initialFireRate": "fast"})",
                    "CharacterInfo.json", "field 'initialFireRate': expected a number"},
        BrokenAsset{"AGunLayoutMissingForAnUnlockLevel", "CharacterGunNozzleInfo.json",
                    R"({"gunOrientations": [{"nozzleAngles": [0, 0, 0, 0, 0],
                                             "nozzleScales": [[1, 1], [0, 0], [0, 0], [0, 0], [0, 0]]}]})",
                    "CharacterGunNozzleInfo.json", "field 'gunOrientations'"},
        BrokenAsset{"NoBulletPool", "PoolInfo/PlayerBullet.json", nullptr, "PoolInfo/PlayerBullet.json",
                    "no pool of type \"BaseTransformBoundBullet\""},
        BrokenAsset{"ScoreLevelsCopyThatIsNotAnObject", "ScoreParamsInfo.json", "null",
                    "ScoreParamsInfo.json", "the file must be an object, found null"},
        BrokenAsset{"SpawnDelaysCopyWithoutItsLevels", "SpawnParamsInfo.json", R"({"spawnParameters": []})",
                    "SpawnParamsInfo.json", "field 'spawnParameters': expected 6 entries"},
        BrokenAsset{"NoGruntBulletPool", "PoolInfo/GruntBullet.json", nullptr, "PoolInfo/GruntBullet.json",
                    "the asset file is missing: no pool of type \"GruntBullet\""}),
    [](const ::testing::TestParamInfo<BrokenAsset>& info) { return std::string(info.param.name); });

} // namespace
