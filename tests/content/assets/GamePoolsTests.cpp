// The pools the game needs: without any one of the shipped pool files start-up
// stops, naming the file.

#include "content/TemplateLibrary.h"
#include "content/assets/AssetTestSupport.h"
#include "content/assets/GamePools.h"
#include "content/assets/PoolInfoAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Quillfen::Content::GamePools;
using Quillfen::Content::PoolInfoAsset;
using Quillfen::Content::TemplateLibrary;

// Works on a copy of the shipped pool folder inside the test's own folder, so a test can delete,
// overwrite or rename files there while the shipped ones are just read.
struct GamePoolsTest : AssetTests::AssetFolderTest {
    const fs::path shipped = fs::path(QUILLFEN_SOURCE_DIR) / "assets" / PoolInfoAsset::FOLDER;
    fs::path pools;

    void SetUp() override {
        AssetFolderTest::SetUp();
        pools = folder / PoolInfoAsset::FOLDER;
        fs::copy(shipped, pools);
        // Descriptions name the game's templates; a stand-in does where the game's are not made.
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = nlohmann::json::parse(std::ifstream(entry.path())).at("template");
            // Registers just the names not found, so a template already in the library is kept.
            if (!TemplateLibrary::Find(name))
                TemplateLibrary::Register(name, Engine::ObjectTemplate(name, nullptr));
        }
    }
    std::string ErrorOfRequiring() {
        // Loads outside the lambda, so the text returned comes from RequireEvery; a description
        // that fails to load is not passed off as a missing pool.
        const auto loaded = PoolInfoAsset::LoadAll(folder.string());
        return AssetTests::AssetErrorOf([&] { GamePools::RequireEvery(folder.string(), loaded); });
    }
};

TEST_F(GamePoolsTest, TheShippedPoolsAreEveryOneTheGameNeeds) { EXPECT_EQ(ErrorOfRequiring(), ""); }

TEST_F(GamePoolsTest, WithoutAnyOneOfTheShippedPoolFilesStartUpStopsNamingIt) {
    // Walks the shipped folder rather than the copy, whose contents change during the loop.
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const fs::path missing = pools / entry.path().filename();
        fs::remove(missing);
        const std::string error = ErrorOfRequiring();
        EXPECT_NE(error.find(missing.string() + ": the asset file is missing"), std::string::npos)
            << entry.path().filename() << ": " << error;
        // Puts the file back, so that the next pass again lacks a single pool.
        fs::copy(entry.path(), missing);
    }
}

TEST_F(GamePoolsTest, AFileThatDescribesAnotherPoolNamesItsPoolType) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // pools are loaded.
    std::ofstream(pools / "GruntBullet.json")
        << R"({"template": "GruntBullet", "poolType": "BaseBullet", "poolCount": 40})";
    const std::string error = ErrorOfRequiring();
    EXPECT_NE(error.find((pools / "GruntBullet.json").string() +
                         ": field 'poolType': expected \"GruntBullet\" for the yellow grunts' shots, "
                         "found \"BaseBullet\""),
              std::string::npos)
        << error;
}

TEST_F(GamePoolsTest, APoolDescribedUnderAnotherNameIsFound) {
    // The pool is matched by the poolType inside the file; the file's name plays no part.
    fs::rename(pools / "GruntBullet.json", pools / "EnemyShots.json");
    EXPECT_EQ(ErrorOfRequiring(), "");
}

} // namespace
