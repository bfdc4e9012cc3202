// The copies of the difficulty table's columns are held to the table at start-up.

#include "content/assets/AssetTestSupport.h"
#include "content/assets/DifficultyCopies.h"
#include "content/assets/GameParamsInfoAsset.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quillfen::Content::DifficultyCopies;

// Works on scratch copies of the two shipped files, so a case can break or remove one without
// touching the source tree. The table itself is always the shipped one.
struct DifficultyCopiesTest : AssetTests::AssetFolderTest {
    const fs::path shipped = fs::path(QUILLFEN_SOURCE_DIR) / "assets";
    const Quillfen::GameParamsInfo table = Quillfen::Content::GameParamsInfoAsset::Load(shipped.string(), 5);

    void SetUp() override {
        // The folder has to exist before the files are copied into it.
        AssetFolderTest::SetUp();
        CopyTheShippedCopies();
    }
    void CopyTheShippedCopies() {
        // Called again for every broken case, so it must be allowed to overwrite: without that
        // option fs::copy throws when the target exists.
        for (const char* file : {"SpawnParamsInfo.json", "ScoreParamsInfo.json"})
            fs::copy(shipped / file, folder / file, fs::copy_options::overwrite_existing);
    }
    std::string ErrorOfRequiring() {
        return AssetTests::AssetErrorOf([&] { DifficultyCopies::Require(folder.string(), table); });
    }
};

// Also the ground for the test below: as the untouched copies pass, each error there comes from
// the one file its case changes.
TEST_F(DifficultyCopiesTest, TheShippedCopiesMatchTheTable) { EXPECT_EQ(ErrorOfRequiring(), ""); }

TEST_F(DifficultyCopiesTest, ACopyThatIsBrokenOrTellsAnotherStoryStopsStartUpNamingItsField) {
    struct Case {
        const char* file;
        const char* json; // none: the file is removed
        const char* mention;
    };
    // The text "null" is written out as a JSON null, while nullptr removes the file. The numbers
    // 6, 2.6 and 2 come from the shipped table, so retuning those entries means changing these
    // messages too.
    const Case cases[] = {
        {"SpawnParamsInfo.json", "null", ": the file must be an object, found null"},
        {"ScoreParamsInfo.json", "null", ": the file must be an object, found null"},
        {"ScoreParamsInfo.json", nullptr, ": the asset file is missing"},
        {"SpawnParamsInfo.json", R"({ "spawnParameters": [] })",
         ": field 'spawnParameters': expected 6 entries, one for each difficulty level of GameParamsInfo.json, "
         "found 0"},
        {"SpawnParamsInfo.json", R"({ "spawnParameters": [
            { "greenDelay": 2.5 }, {}, {}, {}, {}, {} ] })",
         ": field 'spawnParameters[0].greenDelay': expected 2.6 as in GameParamsInfo.json, found 2.5"},
        {"ScoreParamsInfo.json", R"({ "scoreMultiplierLevels": [1, 1.5, 2.5, 3, 4, 6] })",
         ": field 'scoreMultiplierLevels[2]': expected 2 as in GameParamsInfo.json, found 2.5"},
        {"ScoreParamsInfo.json", R"({ "scoreMultiplierLevels": [1, 1.5, 2, 3, 4, 6], "extra": 1 })",
         ": unknown field 'extra'"},
    };
    for (const Case& c : cases) {
        // Puts both files back first, or the file broken or removed by the case before would still
        // be there and could be the one reported.
        CopyTheShippedCopies();
        if (c.json)
            Write(c.file, c.json);
        else
            fs::remove(folder / c.file);
        const std::string error = ErrorOfRequiring();
        // Position 0 means the message has to begin with the full path of the broken file, not
        // merely contain it.
        EXPECT_EQ(error.find((folder / c.file).string() + c.mention), 0u) << c.file << " " << c.json << "\n"
                                                                          << error;
    }
}

} // namespace
