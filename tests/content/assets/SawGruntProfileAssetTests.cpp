/*
 * Tests how saw grunt profiles are read from JSON: a text or a folder goes in, and read-only
 * profile objects or an error naming file and field come out. The smaller cases hand text straight
 * to Parse, while the last two tests go through LoadAll and Find, first with files written for the
 * test and then with the shipped ones. Layer and template names are looked up while a profile is
 * read, so both have to be registered beforehand. Layer names are static state, which is why the
 * fixture sets one before each test and resets them after.
 */
#include "content/GameLayers.h"
#include "content/TemplateLibrary.h"
#include "content/assets/AssetTestSupport.h"
#include "content/assets/SawGruntProfileAsset.h"
#include "content/enemies/GruntEffects.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"
#include "platform/assets/AssetObject.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/random/Random.h"
#include "procedural/sprites/GameSprites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Quillfen::BaseSawGruntProfile;
using Quillfen::FloatRange;
using Quillfen::Content::SawGruntProfileAsset;

constexpr int PROFILE_GRUNT_LAYER = 10;

struct SawGruntProfileAssetTest : AssetTests::AssetFolderTest {
    void SetUp() override {
        AssetFolderTest::SetUp();
        Engine::PhysicsLayers::SetLayerName(PROFILE_GRUNT_LAYER, "Grunt");
    }
    void TearDown() override {
        AssetFolderTest::TearDown();
        Engine::PhysicsLayers::Reset();
    }

    // Parses text without a file on disk. The second argument takes the place of the file name: it
    // appears in errors and becomes the profile's name as it is.
    static std::shared_ptr<const BaseSawGruntProfile> Parse(const std::string& json) {
        return SawGruntProfileAsset::Parse(json, "TestProfile.json");
    }
    static std::string ErrorOf(const std::string& json) {
        return AssetTests::AssetErrorOf([&] { Parse(json); });
    }
};

} // namespace

TEST_F(SawGruntProfileAssetTest, AnEmptyObjectIsABaseProfileWithEveryDefault) {
    const auto profile = Parse("{}");
    // Expected values come from a default-built profile rather than from literals, so a changed
    // default needs no edit here.
    const BaseSawGruntProfile defaults;
    // typeid compares the exact dynamic type: a derived profile would fail here, though a
    // dynamic_cast to the base would let it through.
    EXPECT_EQ(typeid(*profile), typeid(BaseSawGruntProfile));
    EXPECT_EQ(profile->Name(), "TestProfile.json");
    EXPECT_EQ(profile->ScaleRange(), defaults.ScaleRange());
    EXPECT_EQ(profile->MovementSpeedRange(), defaults.MovementSpeedRange());
    EXPECT_EQ(profile->SpikeTrailLocalPositionOffsetYRange(), defaults.SpikeTrailLocalPositionOffsetYRange());
    EXPECT_EQ(profile->MaxHP(), defaults.MaxHP());
    EXPECT_EQ(profile->TimeScaleOnDeath(), defaults.TimeScaleOnDeath());
    // Gradients and effect lists are held by pointer, and null means the field was not given, so
    // code that reads them has to check.
    EXPECT_EQ(profile->BodyTrailColor(), nullptr);
    EXPECT_EQ(profile->DeathFXTemplates(), nullptr);
}

TEST_F(SawGruntProfileAssetTest, EveryFieldIsReadIntoItsProperty) {
    // Effect names are resolved during the parse, so the template has to be in the library first.
    // Its builder does nothing, because the test just compares the template and builds no object
    // from it.
    Quillfen::Content::TemplateLibrary::Register("TestBurst", {"TestBurst", [](Engine::SceneObject&) {}});
    // Fields that are easily mixed up get different values, for instance 6 for maxHP against 2 for
    // maxHPPerSpike, and -0.1 to 0 for the X offset against -0.2 to 0.2 for Y. A value read into
    // its neighbour's property therefore shows up below.
    const auto profile = Parse(R"({
        "distanceFromTargetTillMotionCurvesRange": [2, 3], "motionAmplitudeRange": [0.5, 1],
        "motionFrequencyRange": [2, 4], "isMotionCurvable": true, "scaleRange": [0.7, 0.9],
        "movementSpeedRange": [2, 3], "movementSmoothingRange": [0.1, 0.2], "rotationSpeedRange": [600, 900],
        "deathFXTemplates": ["TestBurst"], "pushBackMultiplier": 1.5, "bodyFadeDuration": 0.4, "maxHP": 6,
        "maxHPPerSpike": 2, "score": 20, "scoreMultiplier": 0.1, "bodyColor": [0.25, 1, 0.45],
        "bodyHighlightColor": [1, 1, 1, 0.5],
        "bodyTrailColor": { "colorKeys": [{ "color": [1, 0, 0], "time": 0 }, { "color": [0, 0, 1], "time": 1 }],
                            "alphaKeys": [{ "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 }] },
        "deathFXColor": [1, 0.5, 0], "cameraShakeIntensityOnDeath": 3, "cameraShakeTimeOnDeath": 0.3,
        "timeScaleOnDeath": 0.4, "timeScaleDurationOnDeath": 0.1, "timeScalePriority": 2,
        "spikeColor": [0, 1, 0], "spikeFadeDuration": 1.5, "pushBackMultiplierPerSpike": 6,
        "cameraShakeIntensityOnSpikeDeath": 1, "cameraShakeDurationOnSpikeDeath": 0.2,
        "timeScaleOnSpikeDeath": 0.7, "timeScaleDurationOnSpikeDeath": 0.05,
        "spikeTrailColor": { "colorKeys": [{ "color": [0, 1, 0], "time": 0 }] },
        "spikeTrailHighlightColor": { "alphaKeys": [{ "alpha": 0.5, "time": 0 }] },
        "trailSortOrderOffset": 300, "timeToReachMaxRotationSpeedRange": [0.5, 1],
        "timeToReachMinRotationSpeedRange": [1, 2], "bodyTrailDurationRange": [0.4, 0.8],
        "spikeTrailLocalPositionOffsetXRange": [-0.1, 0], "spikeTrailLocalPositionOffsetYRange": [-0.2, 0.2],
        "spikeTrailDurationRange": [0.2, 0.5], "spikeTrailHighlightDurationRange": [0.1, 0.3] })");
    EXPECT_EQ(profile->DistanceFromTargetTillMotionCurvesRange(), FloatRange(2.0f, 3.0f));
    EXPECT_EQ(profile->MotionAmplitudeRange(), FloatRange(0.5f, 1.0f));
    EXPECT_EQ(profile->MotionFrequencyRange(), FloatRange(2.0f, 4.0f));
    EXPECT_TRUE(profile->IsMotionCurvable());
    EXPECT_EQ(profile->ScaleRange(), FloatRange(0.7f, 0.9f));
    EXPECT_EQ(profile->MovementSpeedRange(), FloatRange(2.0f, 3.0f));
    EXPECT_EQ(profile->MovementSmoothingRange(), FloatRange(0.1f, 0.2f));
    EXPECT_EQ(profile->RotationSpeedRange(), FloatRange(600.0f, 900.0f));
    ASSERT_NE(profile->DeathFXTemplates(), nullptr);
    ASSERT_EQ(profile->DeathFXTemplates()->size(), 1u);
    EXPECT_EQ((*profile->DeathFXTemplates())[0], Quillfen::Content::TemplateLibrary::Find("TestBurst"));
    EXPECT_EQ(profile->PushBackMultiplier(), 1.5f);
    EXPECT_EQ(profile->BodyFadeDuration(), 0.4f);
    EXPECT_EQ(profile->MaxHP(), 6.0f);
    EXPECT_EQ(profile->MaxHPPerSpike(), 2.0f);
    EXPECT_EQ(profile->Score(), 20.0f);
    EXPECT_EQ(profile->ScoreMultiplier(), 0.1f);
    // Three components were given, so alpha is filled in as 1. The highlight colour gives a
    // fourth, 0.5, which is kept.
    EXPECT_EQ(profile->BodyColor(), (Engine::Color{0.25f, 1.0f, 0.45f, 1.0f}));
    EXPECT_EQ(profile->BodyHighlightColor(), (Engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
    ASSERT_NE(profile->BodyTrailColor(), nullptr);
    // Halfway between the keys at times 0 and 1, red and blue mix to (0.5, 0, 0.5), while alpha,
    // running from 1 to 0 on keys of its own, is 0.5.
    EXPECT_EQ(profile->BodyTrailColor()->Evaluate(0.5f), (Engine::Color{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(profile->DeathFXColor(), (Engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(profile->CameraShakeIntensityOnDeath(), 3.0f);
    EXPECT_EQ(profile->CameraShakeTimeOnDeath(), 0.3f);
    EXPECT_EQ(profile->TimeScaleOnDeath(), 0.4f);
    EXPECT_EQ(profile->TimeScaleDurationOnDeath(), 0.1f);
    EXPECT_EQ(profile->TimeScalePriority(), 2);
    EXPECT_EQ(profile->SpikeColor(), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(profile->SpikeFadeDuration(), 1.5f);
    EXPECT_EQ(profile->PushBackMultiplierPerSpike(), 6.0f);
    EXPECT_EQ(profile->CameraShakeIntensityOnSpikeDeath(), 1.0f);
    EXPECT_EQ(profile->CameraShakeDurationOnSpikeDeath(), 0.2f);
    EXPECT_EQ(profile->TimeScaleOnSpikeDeath(), 0.7f);
    EXPECT_EQ(profile->TimeScaleDurationOnSpikeDeath(), 0.05f);
    ASSERT_NE(profile->SpikeTrailColor(), nullptr);
    // A single key holds beyond its own time, so at 0.3 the colour is still that of the key at 0.
    EXPECT_EQ(profile->SpikeTrailColor()->Evaluate(0.3f), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}))
        << "alpha keys left out: opaque";
    ASSERT_NE(profile->SpikeTrailHighlightColor(), nullptr);
    EXPECT_EQ(profile->SpikeTrailHighlightColor()->Evaluate(0.3f), (Engine::Color{1.0f, 1.0f, 1.0f, 0.5f}))
        << "colour keys left out: white";
    EXPECT_EQ(profile->TrailSortOrderOffset(), 300);
    EXPECT_EQ(profile->TimeToReachMaxRotationSpeedRange(), FloatRange(0.5f, 1.0f));
    EXPECT_EQ(profile->TimeToReachMinRotationSpeedRange(), FloatRange(1.0f, 2.0f));
    EXPECT_EQ(profile->BodyTrailDurationRange(), FloatRange(0.4f, 0.8f));
    EXPECT_EQ(profile->SpikeTrailLocalPositionOffsetXRange(), FloatRange(-0.1f, 0.0f));
    EXPECT_EQ(profile->SpikeTrailLocalPositionOffsetYRange(), FloatRange(-0.2f, 0.2f));
    EXPECT_EQ(profile->SpikeTrailDurationRange(), FloatRange(0.2f, 0.5f));
    EXPECT_EQ(profile->SpikeTrailHighlightDurationRange(), FloatRange(0.1f, 0.3f));
}

TEST_F(SawGruntProfileAssetTest, EachColourTypeReadsItsOwnFields) {
    const auto blue = Parse(R"({ "profileType": "BlueSawGruntProfile", "bulletTimeDuration": 4 })");
    // The cast shows whether profileType chose the right class: it yields null for a wrong one,
    // and the ASSERT ends the test before the pointer is used.
    const auto* b = dynamic_cast<const Quillfen::BlueSawGruntProfile*>(blue.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BulletTimeDuration(), 4.0f);

    const auto red = Parse(R"({ "profileType": "RedSawGruntProfile", "effectorLayer": ["Grunt"],
        "effectorRadius": 3, "effectorDamage": 4, "effectorPushback": 15, "maxHP": 2 })");
    const auto* r = dynamic_cast<const Quillfen::RedSawGruntProfile*>(red.get());
    ASSERT_NE(r, nullptr);
    // "Grunt" is the name the fixture gave layer 10, so the list of names must become the mask of
    // that one layer.
    EXPECT_EQ(r->EffectorLayer(), Engine::LayerMask::Of(PROFILE_GRUNT_LAYER));
    EXPECT_EQ(r->EffectorRadius(), 3.0f);
    EXPECT_EQ(r->EffectorDamage(), 4.0f);
    EXPECT_EQ(r->EffectorPushback(), 15.0f);
    EXPECT_EQ(r->MaxHP(), 2.0f) << "the base fields come along";

    // A recoil of -1 is accepted, unlike a negative fireRate, which the error cases below refuse.
    const auto yellow = Parse(R"({ "profileType": "YellowSawGruntProfile", "muzzleColor": [1, 0.9, 0.5],
        "fireRate": 50, "recoil": -1, "rotationSmoothing": 0.25, "gunActiveRadius": 6.5,
        "bulletTrailColor": {}, "bulletTrailDuration": 0.25, "bulletDamage": 1, "bulletStoppingPower": 2,
        "bulletMovementSpeed": 5.5, "bulletMovementSmoothing": 0.02 })");
    const auto* y = dynamic_cast<const Quillfen::YellowSawGruntProfile*>(yellow.get());
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->MuzzleColor(), (Engine::Color{1.0f, 0.9f, 0.5f, 1.0f}));
    EXPECT_EQ(y->FireRate(), 50.0f);
    EXPECT_EQ(y->Recoil(), -1.0f);
    EXPECT_EQ(y->RotationSmoothing(), 0.25f);
    EXPECT_EQ(y->GunActiveRadius(), 6.5f);
    // An empty object still makes a gradient; it is leaving the field out that gives null.
    EXPECT_NE(y->BulletTrailColor(), nullptr);
    EXPECT_EQ(y->BulletTrailDuration(), 0.25f);
    EXPECT_EQ(y->BulletDamage(), 1.0f);
    EXPECT_EQ(y->BulletStoppingPower(), 2.0f);
    EXPECT_EQ(y->BulletMovementSpeed(), 5.5f);
    EXPECT_EQ(y->BulletMovementSmoothing(), 0.02f);
}

TEST_F(SawGruntProfileAssetTest, ABrokenProfileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
        const char* says;
    };
    // Each entry spells out Case because the loop deduces the list's type from its elements, which
    // bare nested braces would not give.
    for (const Case& c : {
             // Several cases sit at the edges of the rules: [0, 1] fails for scaleRange by its
             // lower end alone, and [50, 150] for movementSpeedRange by its upper end alone.
             // Values described as "above 0" refuse 0 itself, whereas "0 or more" allows it. A
             // field is valid just for its own type, so bulletTimeDuration fails without the blue
             // profileType and fireRate fails on a red one. GreenSawGruntProfile is no
             // profileType: the green grunt uses the base class.
             Case{R"({ "scaleRnage": [1, 2] })", "scaleRnage", ""},
             Case{R"({ "maxHP": "lots" })", "maxHP", "a number"},
             Case{R"({ "isMotionCurvable": 1 })", "isMotionCurvable", "true or false"},
             Case{R"({ "scaleRange": [1.2, 0.8] })", "scaleRange", "min <= max"},
             Case{R"({ "scaleRange": [1] })", "scaleRange", "[min, max]"},
             Case{R"({ "scaleRange": [0, 1] })", "scaleRange", "starting at 0.01"},
             Case{R"({ "movementSpeedRange": [-1, 2] })", "movementSpeedRange", "starting at 0"},
             Case{R"({ "movementSpeedRange": [50, 150] })", "movementSpeedRange", "ending at 100"},
             Case{R"({ "maxHP": 0 })", "maxHP", "above 0"},
             Case{R"({ "maxHPPerSpike": -1 })", "maxHPPerSpike", "above 0"},
             Case{R"({ "timeScaleOnDeath": 0 })", "timeScaleOnDeath", "above 0"},
             Case{R"({ "spikeFadeDuration": -0.5 })", "spikeFadeDuration", "0 or more"},
             Case{R"({ "timeScalePriority": 1.5 })", "timeScalePriority", "whole number"},
             Case{R"({ "bodyColor": [1, 1, 1, 2] })", "bodyColor", "colour"},
             Case{R"({ "bodyTrailColor": { "colorKeys": [{ "color": [1, 0, 0], "time": 2 }] } })",
                  "bodyTrailColor.colorKeys", "time from 0 to 1"},
             Case{R"({ "deathFXTemplates": ["NoSuchEffect"] })", "deathFXTemplates", "object templates"},
             Case{R"({ "bulletTimeDuration": 4 })", "bulletTimeDuration", ""},
             Case{R"({ "profileType": "GreenSawGruntProfile" })", "profileType", "BlueSawGruntProfile"},
             Case{R"({ "profileType": "RedSawGruntProfile", "effectorLayer": ["Ghost"] })", "effectorLayer",
                  "physics layers"},
             Case{R"({ "profileType": "RedSawGruntProfile", "fireRate": 50 })", "fireRate", ""},
             Case{R"({ "profileType": "YellowSawGruntProfile", "bulletMovementSpeed": 500 })",
                  "bulletMovementSpeed", "100 or less"},
             Case{R"({ "profileType": "YellowSawGruntProfile", "fireRate": -5 })", "fireRate", "0 or more"},
         }) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find("TestProfile.json"), std::string::npos) << c.json << " -> " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.json << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(SawGruntProfileAssetTest, EveryRangeGivenBackwardsIsRefusedNamingItsField) {
    for (const char* key :
         {"distanceFromTargetTillMotionCurvesRange", "motionAmplitudeRange", "motionFrequencyRange",
          "scaleRange", "movementSpeedRange", "movementSmoothingRange", "rotationSpeedRange",
          "timeToReachMaxRotationSpeedRange", "timeToReachMinRotationSpeedRange", "bodyTrailDurationRange",
          "spikeTrailLocalPositionOffsetXRange", "spikeTrailLocalPositionOffsetYRange",
          "spikeTrailDurationRange", "spikeTrailHighlightDurationRange"}) {
        // Both numbers lie inside the limits tested above for scale and movement speed, so their
        // order is the fault that must be reported. The key is pasted into the JSON, and a
        // misspelt one would be refused as unknown, without the "min <= max" looked for below.
        const std::string error = ErrorOf(std::string("{ \"") + key + "\": [0.9, 0.5] }");
        EXPECT_NE(error.find("TestProfile.json"), std::string::npos) << key << " -> " << error;
        EXPECT_NE(error.find(key), std::string::npos) << key << " -> " << error;
        EXPECT_NE(error.find("min <= max"), std::string::npos) << key << " -> " << error;
    }
}

TEST_F(SawGruntProfileAssetTest, AFolderLoadsInFileOrderWithProfilesNamedAfterTheirFiles) {
    const fs::path profileFolder = SawGruntProfileAsset::FOLDER;
    // Has to run before the first Write, while the profile folder does not exist yet.
    EXPECT_TRUE(SawGruntProfileAsset::LoadAll(folder.string()).empty()) << "no folder, no profiles";
    Write(profileFolder / "B.json", R"({ "score": 2 })");
    Write(profileFolder / "A.json", R"({ "score": 1 })");
    const SawGruntProfileAsset::Profiles profiles = SawGruntProfileAsset::LoadAll(folder.string());
    ASSERT_EQ(profiles.size(), 2u);
    // LoadAll drops the extension from the name, while Parse keeps the name it is given, as
    // "TestProfile.json" above.
    EXPECT_EQ(profiles[0]->Name(), "A");
    EXPECT_EQ(profiles[1]->Name(), "B");
    EXPECT_EQ(SawGruntProfileAsset::Find(profiles, "B")->Score(), 2.0f);
    EXPECT_EQ(SawGruntProfileAsset::Find(profiles, "C"), nullptr);

    // A.json and B.json are still good, yet the load must throw as a whole rather than return
    // those two.
    Write(profileFolder / "C.json", R"({ "score": -1 })");
    const std::string error =
        AssetTests::AssetErrorOf([&] { SawGruntProfileAsset::LoadAll(folder.string()); });
    EXPECT_NE(error.find("C.json"), std::string::npos)
        << "a broken file must stop the load, naming it: " << error;
}

TEST_F(SawGruntProfileAssetTest, TheGamesSixProfilesLoadAndKeepTheirCharacter) {
    // Drops the fixture's name for layer 10, so that the shipped files are read against the game's
    // own layers.
    Engine::PhysicsLayers::Reset();
    Quillfen::Content::GameLayers::Register();
    // The death effects they name.
    Quillfen::Content::GruntEffects::Register(Quillfen::Content::GameSprites{});
    // Layers and effects have to be registered by now, because loading fails on a name it cannot
    // resolve. The list also has to outlive the plain pointers that the lambda below hands out.
    const SawGruntProfileAsset::Profiles profiles =
        SawGruntProfileAsset::LoadAll(std::string(QUILLFEN_SOURCE_DIR) + "/assets");
    // Returns a value, so it cannot use ASSERT, which needs a void function. It reports a missing
    // profile by name and hands the null on.
    const auto find = [&](const char* name) {
        const BaseSawGruntProfile* profile = SawGruntProfileAsset::Find(profiles, name);
        EXPECT_NE(profile, nullptr) << name;
        return profile;
    };
    const BaseSawGruntProfile* green = find("GreenSawGruntProfile");
    const BaseSawGruntProfile* purple = find("PurpleSawGruntProfile");
    const BaseSawGruntProfile* white = find("WhiteSawGruntProfile");
    // A null from the lambda and a profile of the wrong type both come out of the cast as null, so
    // the check of the six pointers below catches either before they are used.
    const auto* yellow = dynamic_cast<const Quillfen::YellowSawGruntProfile*>(find("YellowSawGruntProfile"));
    const auto* blue = dynamic_cast<const Quillfen::BlueSawGruntProfile*>(find("BlueSawGruntProfile"));
    const auto* red = dynamic_cast<const Quillfen::RedSawGruntProfile*>(find("RedSawGruntProfile"));
    ASSERT_TRUE(green && purple && white && yellow && blue && red);
    // Green, purple and white differ in their values alone and have no class of their own.
    EXPECT_EQ(typeid(*green), typeid(BaseSawGruntProfile));
    EXPECT_EQ(typeid(*purple), typeid(BaseSawGruntProfile));
    EXPECT_EQ(typeid(*white), typeid(BaseSawGruntProfile));

    // Green goes straight and slowest of the plain ones; purple weaves and is quicker.
    EXPECT_FALSE(green->IsMotionCurvable());
    EXPECT_TRUE(purple->IsMotionCurvable());
    // Green's top speed is compared with purple's lowest, so the ranges must not overlap:
    // whichever speeds are picked from them, green is the slower.
    EXPECT_LT(green->MovementSpeedRange().max, purple->MovementSpeedRange().min);
    EXPECT_GT(yellow->FireRate(), 0.0f);
    EXPECT_GT(yellow->GunActiveRadius(), 0.0f);
    EXPECT_GT(blue->BulletTimeDuration(), 0.0f);
    EXPECT_TRUE(red->EffectorLayer().Contains(Quillfen::Content::GameLayers::GRUNT));
    EXPECT_GT(red->EffectorRadius(), 0.0f);
    // Every grunt can be outrun by the craft, and every trail and spike has its look.
    for (const auto& profile : profiles) {
        // Tests the upper end of the range, which bounds every speed within it.
        EXPECT_LT(profile->MovementSpeedRange().max, 7.0f) << profile->Name();
        // Null would mean the file left the gradient out, which the loader itself allows.
        EXPECT_NE(profile->BodyTrailColor(), nullptr) << profile->Name();
        EXPECT_NE(profile->SpikeTrailColor(), nullptr) << profile->Name();
        EXPECT_GT(profile->BodyColor().a, 0.0f) << profile->Name();
    }
}
