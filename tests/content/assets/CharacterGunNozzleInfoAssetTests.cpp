/*
 * Holds the reader of the gun nozzle layouts to its rules, and the game's own layouts to theirs.
 * The first two tests write JSON text into the scratch folder and send it through the real loader,
 * then look either at the values read or at the message of the error thrown. The last test writes
 * nothing: it loads the assets of the source tree and compares each level's layout with the one
 * below, so editing that asset can fail it without any change of code.
 */
#include "content/assets/AssetTestSupport.h"
#include "content/assets/CharacterGunNozzleInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Quillfen::CharacterGunNozzleInfo;
using Quillfen::Content::CharacterGunNozzleInfoAsset;

struct NozzleInfoAssetTest : AssetTests::AssetFolderTest {
    // Each call writes over the same file, so one test can load many texts in turn. The loader is
    // given the folder and the number of guns the layouts must fit.
    CharacterGunNozzleInfo Load(const std::string& json, int gunCount) {
        Write(CharacterGunNozzleInfoAsset::FILE_NAME, json);
        return CharacterGunNozzleInfoAsset::Load(folder.string(), gunCount);
    }
    // Gives "" when the text loads. Only an AssetError becomes a message; an exception of another
    // type escapes and fails the test.
    std::string ErrorOf(const std::string& json, int gunCount) {
        return AssetTests::AssetErrorOf([&] { Load(json, gunCount); });
    }
};

// The second layout leaves out rotationAnimationDelay, which the reading test expects back as 0.
constexpr const char* TWO_GUNS = R"({ "gunOrientations": [
    { "scaleAnimationDelay": 0.3, "rotationAnimationDelay": 0.4,
      "nozzleAngles": [0, 0], "nozzleScales": [[1, 1], [0, 0]] },
    { "scaleAnimationDelay": 0.5, "nozzleAngles": [-15, 15], "nozzleScales": [[1, 1.2], [1, 1.2]] } ] })";

TEST_F(NozzleInfoAssetTest, ReadsOneLayoutPerLevelAndAnswersEmptyOutsideThem) {
    const CharacterGunNozzleInfo info = Load(TWO_GUNS, 2);
    // An ASSERT, since the lines below index into the layouts and must not run on a wrong count.
    ASSERT_EQ(info.GunOrientationsPerLevel.size(), 2u);
    const auto& top = info.GetGunOrientationsAt(1);
    EXPECT_FLOAT_EQ(top.ScaleAnimationDelay, 0.5f);
    EXPECT_FLOAT_EQ(top.RotationAnimationDelay, 0.0f);
    ASSERT_EQ(top.NozzleAngles.size(), 2u);
    EXPECT_FLOAT_EQ(top.NozzleAngles[0], -15.0f);
    EXPECT_FLOAT_EQ(top.NozzleScales[1].y, 1.2f);
    EXPECT_FLOAT_EQ(info.GetGunOrientationsAt(0).NozzleScales[1].x, 0.0f);
    // With two layouts, 0 and 1 are the valid levels: -1 lies just below them and 2 just above.
    for (int outside : {-1, 2, 1000}) {
        const auto& none = info.GetGunOrientationsAt(outside);
        EXPECT_TRUE(none.NozzleAngles.empty() && none.NozzleScales.empty()) << outside;
        EXPECT_EQ(none.ScaleAnimationDelay, 0.0f) << outside;
    }
}

TEST_F(NozzleInfoAssetTest, ALayoutThatDoesNotFitTheGunsIsAnErrorNamingTheField) {
    struct Case {
        const char* json;
        int guns;
        const char* mention;
    };
    // There must be as many layouts as guns, and each needs one angle and one scale per gun.
    // TWO_GUNS read for 3 guns is therefore refused for its 2 layouts before any gun is looked up.
    const Case cases[] = {
        {"{}", 2, "field 'gunOrientations' is missing: expected one layout per unlock level, 2 for 2 guns"},
        {TWO_GUNS, 3,
         "field 'gunOrientations': expected one layout per unlock level, 3 for 3 guns, found an array of 2 values"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0, 0], "nozzleScales": [[1, 1], [0, 0]] },
                                   { "nozzleAngles": [0], "nozzleScales": [[1, 1], [1, 1]] } ] })",
         2,
         "field 'gunOrientations[1].nozzleAngles': expected one angle per gun, 2 for 2 guns, found an array of 1 value"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0, 0] }, { "nozzleAngles": [0, 0] } ] })", 2,
         "field 'gunOrientations[0].nozzleScales' is missing: expected one scale per gun"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0], "nozzleScales": [[1, 1], [1, 1]] } ] })", 1,
         "field 'gunOrientations[0].nozzleScales': expected one scale per gun, 1 for 1 gun, found an array of 2 values"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0], "nozzleScales": [[1]] } ] })", 1,
         "field 'gunOrientations[0].nozzleScales': expected an array of scales [x, y]"},
        {R"({ "gunOrientations": [ { "nozzleAngles": ["up"], "nozzleScales": [[1, 1]] } ] })", 1,
         "field 'gunOrientations[0].nozzleAngles': expected an array of numbers"},
        {R"({ "gunOrientations": [ { "scaleAnimationDelay": -1, "nozzleAngles": [0], "nozzleScales": [[1, 1]] } ] })",
         1, "field 'gunOrientations[0].scaleAnimationDelay': expected 0 or more seconds"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0], "nozzleScales": [[1, 1]], "delay": 1 } ] })", 1,
         "unknown field 'gunOrientations[0].delay'"},
        {R"({ "gunOrientations": [ 3 ] })", 1, "field 'gunOrientations[0]': expected an object"},
        {R"({ "gunOrientations": { "nozzleAngles": [0] } })", 1,
         "field 'gunOrientations': expected an array"},
        {R"({ "gunOrientations": [ { "nozzleAngles": [0], "nozzleScales": [[1, 1]] } ], "guns": 1 })", 1,
         "unknown field 'guns'"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json, c.guns);
        EXPECT_NE(error.find(CharacterGunNozzleInfoAsset::FILE_NAME), std::string::npos) << c.json;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.json << "\n  gave: " << error;
    }
}

// The craft carries five guns.
constexpr int CRAFT_GUNS = 5;

// A gun turns from its angle read in [0, 360) straight to the next number, so a
// layout that crossed 0 degrees would spin the gun nearly a full turn.
float TurnOf(float from, float to) {
    // std::fmod keeps the sign of its first argument, so -15 stays -15 and the next line lifts it
    // to 345. `to` is used as written: turning from -15 to 15 counts as |15 - 345| = 330 degrees,
    // not 30.
    float read = std::fmod(from, 360.0f);
    if (read < 0.0f) read += 360.0f;
    return std::fabs(to - read);
}

TEST(ShippedNozzleInfoTest, TheGunsGrowAndSpreadLevelByLevelWithoutSpinning) {
    const CharacterGunNozzleInfo info =
        CharacterGunNozzleInfoAsset::Load(std::string(QUILLFEN_SOURCE_DIR) + "/assets", CRAFT_GUNS);
    for (int level = 0; level < CRAFT_GUNS; ++level) {
        const auto& layout = info.GetGunOrientationsAt(level);
        EXPECT_GT(layout.ScaleAnimationDelay, 0.0f) << "level " << level;
        for (int gun = 0; gun < CRAFT_GUNS; ++gun) {
            const Engine::Vector2 scale = layout.NozzleScales[static_cast<size_t>(gun)];
            // Gun 0 alone shows at level 0, and each level adds one: at level 2, guns 0 to 2 need
            // both scales above 0, while guns 3 and 4 must not have both.
            EXPECT_EQ(scale.x > 0.0f && scale.y > 0.0f, gun <= level) << "level " << level << ", gun " << gun;
            // Level 0 has nothing below it: asking for level -1 gives empty lists, and indexing
            // those would be out of bounds.
            if (level == 0) continue;
            const auto& below = info.GetGunOrientationsAt(level - 1);
            const size_t g = static_cast<size_t>(gun);
            EXPECT_LT(TurnOf(below.NozzleAngles[g], layout.NozzleAngles[g]), 45.0f)
                << "level " << level << ", gun " << gun;
            EXPECT_GE(scale.y, below.NozzleScales[g].y) << "level " << level << ", gun " << gun;
            // The way down is checked on its own because TurnOf is not symmetric: 0 to -15 is 15
            // degrees, but -15 to 0 is read from 345 and comes to 345.
            EXPECT_LT(TurnOf(layout.NozzleAngles[g], below.NozzleAngles[g]), 45.0f)
                << "back down to level " << level - 1 << ", gun " << gun;
        }
    }
    const auto& top = info.GetGunOrientationsAt(CRAFT_GUNS - 1);
    // The check in the loop lets a height stay equal from level to level; this one demands real
    // growth of gun 0 between the first level and the last.
    EXPECT_GT(top.NozzleScales[0].y, info.GetGunOrientationsAt(0).NozzleScales[0].y) << "the main gun grows";
}

} // namespace
