/*
 * Holds the reader of the craft's tuning to its defaults, its conversions and its error messages,
 * then checks the game's own tuning. Most tests write JSON into the scratch folder and load it
 * from there; the shipped tuning is read straight from the source tree. Layer names in the JSON
 * are looked up in the physics layers, which are shared by the whole process, so the fixture
 * registers two names before each test and clears them after it. Without that step even a correct
 * file that names a layer would be refused.
 */
#include "content/assets/AssetTestSupport.h"
#include "content/assets/CharacterInfoAsset.h"
#include "platform/assets/AssetObject.h"
#include "platform/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Quillfen::CharacterInfo;
using Quillfen::Content::CharacterInfoAsset;

// The JSON names layers by text while the mask holds numbers, so the tests compare the mask read
// with these two numbers.
constexpr int GRUNT_LAYER = 9;
constexpr int WALL_LAYER = 12;

struct CharacterInfoAssetTest : AssetTests::AssetFolderTest {
    void SetUp() override {
        // This override hides the base class's SetUp, so it has to be called here; without it
        // `folder` would stay an empty path.
        AssetFolderTest::SetUp();
        Engine::PhysicsLayers::SetLayerName(GRUNT_LAYER, "Grunt");
        Engine::PhysicsLayers::SetLayerName(WALL_LAYER, "Wall");
    }
    void TearDown() override {
        AssetFolderTest::TearDown();
        // The names outlive the fixture object, so they are cleared here to keep them from
        // reaching the next test in the same process.
        Engine::PhysicsLayers::Reset();
    }
    // Writes over the file of the call before, so the table of broken files can run through one
    // folder.
    CharacterInfo Load(const std::string& json) {
        Write(CharacterInfoAsset::FILE_NAME, json);
        return CharacterInfoAsset::Load(folder.string());
    }
    std::string ErrorOf(const std::string& json) {
        return AssetTests::AssetErrorOf([&] { Load(json); });
    }
};

TEST_F(CharacterInfoAssetTest, AnEmptyObjectKeepsEveryDefault) {
    const CharacterInfo info = Load("{}");
    const CharacterInfo defaults;
    // The numbers are written out rather than taken from `defaults`, so changing a default in
    // CharacterInfo fails here until this list is changed with it.
    EXPECT_FLOAT_EQ(info.InitialFireRate, 650.0f);
    EXPECT_FLOAT_EQ(info.InitialRecoil, -3.0f);
    EXPECT_FLOAT_EQ(info.FireRateMultiplierOnUnscaledTime, 2.5f);
    EXPECT_FLOAT_EQ(info.InvulernabilityWindow, 0.3f);
    EXPECT_FLOAT_EQ(info.FadeDelay, 0.3f);
    EXPECT_FLOAT_EQ(info.SpikesDuration, 10.0f);
    EXPECT_FLOAT_EQ(info.OnSpikedMovementSpeed, 20.0f);
    EXPECT_FLOAT_EQ(info.MaxHPPerSpike, 1.0f);
    EXPECT_TRUE(info.AffectedByExplosionLayer.IsEmpty());
    EXPECT_FLOAT_EQ(info.HitEffects.TimeScale, 1.0f) << "no slow motion unless asked";
    // Compares the number of colour keys only, not their colours or times.
    EXPECT_EQ(info.SpikeTrailColor.ColorKeyCount(), defaults.SpikeTrailColor.ColorKeyCount());
}

TEST_F(CharacterInfoAssetTest, ReadsExplosionsLayersColoursVectorsAndGradients) {
    const CharacterInfo info = Load(R"({
        "initialFireRate": 900, "invulernabilityWindow": 0.5,
        "affectedByExplosionLayer": ["Grunt", "Wall"],
        "deathEffects": { "radius": 12, "pushback": 80, "damage": 10, "cameraIntensity": 6,
                          "cameraDuration": 0.8, "timeScale": 0.2, "timeDuration": 1.5,
                          "timeScalePriority": 9 },
        "hitEffects": { "radius": 4 },
        "spikeColor": [1, 0.5, 0.25], "spikeTrailLocationOffset": [0, -0.4],
        "spikeTrailColor": { "colorKeys": [ { "color": [1, 0, 0, 1], "time": 0 },
                                            { "color": [0, 0, 1], "time": 1 } ],
                             "alphaKeys": [ { "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 } ] },
        "spikeTrailHighlightColor": { "alphaKeys": [ { "alpha": 0.5, "time": 0 } ] }
    })");
    EXPECT_FLOAT_EQ(info.InitialFireRate, 900.0f);
    EXPECT_FLOAT_EQ(info.InvulernabilityWindow, 0.5f);
    // Both names must end up in one mask: a reader that kept only the last of them would fail
    // here.
    EXPECT_EQ(info.AffectedByExplosionLayer, Engine::LayerMask::Of(GRUNT_LAYER).With(WALL_LAYER));
    EXPECT_FLOAT_EQ(info.DeathEffects.Radius, 12.0f);
    EXPECT_FLOAT_EQ(info.DeathEffects.Pushback, 80.0f);
    EXPECT_FLOAT_EQ(info.DeathEffects.Damage, 10.0f);
    EXPECT_FLOAT_EQ(info.DeathEffects.CameraIntensity, 6.0f);
    EXPECT_FLOAT_EQ(info.DeathEffects.CameraDuration, 0.8f);
    EXPECT_FLOAT_EQ(info.DeathEffects.TimeScale, 0.2f);
    EXPECT_FLOAT_EQ(info.DeathEffects.TimeDuration, 1.5f);
    EXPECT_EQ(info.DeathEffects.TimeScalePriority, 9);
    EXPECT_FLOAT_EQ(info.HitEffects.Radius, 4.0f);
    EXPECT_FLOAT_EQ(info.HitEffects.TimeScale, 1.0f) << "fields left out of a record keep their defaults";
    // The JSON gives three numbers, and the missing alpha is read as 1.
    EXPECT_EQ(info.SpikeColor, (Engine::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(info.SpikeTrailLocationOffset.y, -0.4f);
    // Halfway between the red key at 0 and the blue key at 1, red has fallen from 1 to 0.5 and
    // blue has risen from 0 to 0.5. The alpha keys run from 1 to 0, so alpha is 0.5 as well.
    const Engine::Color middle = info.SpikeTrailColor.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-4f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-4f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-4f);
    // A single alpha key holds at every time: the key sits at 0, yet 0.3 still gives 0.5.
    EXPECT_NEAR(info.SpikeTrailHighlightColor.Evaluate(0.3f).a, 0.5f, 1e-4f);
    EXPECT_EQ(info.SpikeTrailHighlightColor.Evaluate(0.3f).r, 1.0f) << "the colour keys stay white";
}

TEST_F(CharacterInfoAssetTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mention;
    };
    // Nested fields are named by their whole path, with an index for list entries, as in
    // spikeTrailColor.alphaKeys[0].time. A field name the reader does not know is an error, not
    // something to skip: otherwise a misspelt name would quietly leave the default in force. The
    // lists of 0 and 9 keys stand just outside the allowed 1 to 8, and the colours of two numbers
    // and of a part above 1 are both refused.
    const Case cases[] = {
        {R"({ "initialFireRate": "fast" })", "field 'initialFireRate': expected a number"},
        {R"({ "initialFireRate": 0 })", "field 'initialFireRate': expected a fire rate above 0"},
        {R"({ "fireRateMultiplierOnUnscaledTime": -1 })", "field 'fireRateMultiplierOnUnscaledTime'"},
        {R"({ "invulernabilityWindow": -0.1 })", "field 'invulernabilityWindow'"},
        {R"({ "invulnerabilityWindow": 0.3 })", "unknown field 'invulnerabilityWindow'"},
        {R"({ "affectedByExplosionLayer": "Grunt" })", "field 'affectedByExplosionLayer': expected an array"},
        {R"({ "affectedByExplosionLayer": ["Grunt", "Grunts"] })",
         "field 'affectedByExplosionLayer': expected names of the game's physics layers, found \"Grunts\""},
        {R"({ "hitEffects": 3 })", "field 'hitEffects': expected an object"},
        {R"({ "hitEffects": { "radius": 2, "blast": 1 } })", "unknown field 'hitEffects.blast'"},
        {R"({ "unlockEffects": { "timeScale": 0 } })",
         "field 'unlockEffects.timeScale': expected a time scale above 0"},
        {R"({ "deathEffects": { "timeScalePriority": 1.5 } })",
         "field 'deathEffects.timeScalePriority': expected a whole number"},
        {R"({ "spikeDeathEffects": { "radius": -1 } })", "field 'spikeDeathEffects.radius'"},
        {R"({ "maxHPPerSpike": 0 })", "field 'maxHPPerSpike': expected a health above 0"},
        {R"({ "spikeColor": [1, 1] })", "field 'spikeColor': expected a colour"},
        {R"({ "spikeColor": [1, 1, 1, 2] })", "field 'spikeColor': expected a colour"},
        {R"({ "spikeTrailLocationOffset": { "x": 1, "y": 2 } })",
         "field 'spikeTrailLocationOffset': expected a vector"},
        {R"({ "spikeTrailColor": { "colorKeys": [] } })",
         "field 'spikeTrailColor.colorKeys': expected from 1 to 8 keys"},
        {R"({ "spikeTrailColor": { "alphaKeys": [ { "alpha": 1, "time": 2 } ] } })",
         "field 'spikeTrailColor.alphaKeys[0].time': expected a time from 0 to 1"},
        {R"({ "spikeTrailColor": { "colorKeys": [ {"color": [1,1,1]}, {"color": [1,1,1]}, {"color": [1,1,1]},
             {"color": [1,1,1]}, {"color": [1,1,1]}, {"color": [1,1,1]}, {"color": [1,1,1]}, {"color": [1,1,1]},
             {"color": [1,1,1]} ] } })",
         "field 'spikeTrailColor.colorKeys': expected from 1 to 8 keys, found an array of 9 values"},
        {R"({ "spikeTrailHighlightColor": { "alphaKeys": [ { "alpha": 1, "colour": 1 } ] } })",
         "unknown field 'spikeTrailHighlightColor.alphaKeys[0].colour'"},
        {R"([650])", "must be an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(CharacterInfoAsset::FILE_NAME), std::string::npos) << c.json;
        // A text that loads without an error gives "", which does not contain the mention, so a
        // missing check in the reader fails here too.
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.json << "\n  gave: " << error;
    }
}

TEST_F(CharacterInfoAssetTest, TheGamesTuningReadsAndEveryBlastReachesGrunts) {
    const CharacterInfo info = CharacterInfoAsset::Load(std::string(QUILLFEN_SOURCE_DIR) + "/assets");
    // An exact match: naming a further layer in the shipped tuning fails the test. A name other
    // than the two registered in SetUp would stop the load before this line.
    EXPECT_EQ(info.AffectedByExplosionLayer, Engine::LayerMask::Of(GRUNT_LAYER));
    // The list holds pointers into `info`, so the blasts are read in place rather than copied.
    for (const Quillfen::ExplosionEffects* blast :
         {&info.UnlockEffects, &info.HitEffects, &info.HitWhileInvulernableEffects, &info.DeathEffects,
          &info.SpikesActiveEffects, &info.SpikesDestroyedEffects, &info.SpikeDeathEffects})
        EXPECT_GT(blast->Radius, 0.0f);
    // Dying outranks being hit, which outranks every other blast's slow motion.
    EXPECT_GT(info.DeathEffects.TimeScalePriority, info.HitEffects.TimeScalePriority);
    // Both comparisons are strict, so equal priorities fail as well.
    EXPECT_GT(info.HitEffects.TimeScalePriority, info.UnlockEffects.TimeScalePriority);
}

TEST_F(CharacterInfoAssetTest, AMissingFileStopsTheLoad) {
    // SetUp has just emptied the folder, so "elsewhere" cannot exist. The type of the exception
    // matters, because AssetErrorOf turns only an AssetError into a message.
    EXPECT_THROW(CharacterInfoAsset::Load((folder / "elsewhere").string()), Engine::AssetError);
}

} // namespace
