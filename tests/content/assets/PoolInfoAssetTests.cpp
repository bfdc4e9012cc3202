/*
 * Tests how pool descriptions are read from a folder of JSON files: order, defaults, the limits on
 * the count and the wording of errors. The fixture registers one template, since descriptions
 * refer to templates by name, and writes files into the pool folder below the test's own. Tests of
 * good input load the folder and look at the resulting list, while the test of bad input writes
 * one broken file at a time and searches the error text.
 */
#include "content/TemplateLibrary.h"
#include "content/assets/AssetTestSupport.h"
#include "content/assets/PoolInfoAsset.h"
#include "platform/assets/AssetObject.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quillfen::Content::PoolInfoAsset;

struct PoolInfoAssetTest : AssetTests::AssetFolderTest {
    void SetUp() override {
        AssetFolderTest::SetUp();
        // TestMember must be in the library before a load, or the valid descriptions would fail
        // the way "Nope" does below.
        Quillfen::Content::TemplateLibrary::Register("TestMember",
                                                     Engine::ObjectTemplate("TestMember", nullptr));
    }
    void WritePool(const std::string& name, const std::string& json) {
        Write(fs::path(PoolInfoAsset::FOLDER) / name, json);
    }
    std::string ErrorOf(const std::string& json) {
        // Reuses one file name, so each call replaces the previous broken description.
        WritePool("Bad.json", json);
        return AssetTests::AssetErrorOf([&] { PoolInfoAsset::LoadAll(folder.string()); });
    }
};

TEST_F(PoolInfoAssetTest, LoadsDescriptionsInFileNameOrderWithDefaults) {
    // Written before a.json, so the order of writing cannot pass for file-name order: a.json must
    // come out at index 0 and b.json at 1.
    WritePool("b.json", R"({ "template": "TestMember", "poolType": "GruntBullet", "poolCount": 3 })");
    WritePool(
        "a.json",
        R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 16, "poolName": "Sources" })");
    WritePool("c.json", R"({ "template": "TestMember", "poolType": "GruntBullet", "poolCount": 100000 })");
    WritePool("notes.txt", "not an asset");
    const auto pools = PoolInfoAsset::LoadAll(folder.string());
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[0].PoolType(), ObjectPooling::PoolType::AudioSource);
    EXPECT_EQ(pools[0].PoolCount(), 16);
    EXPECT_EQ(pools[0].PoolName(), "Sources");
    // b.json gives no poolName, so the default applies.
    EXPECT_EQ(pools[1].PoolName(), "PoolInfo");
    EXPECT_EQ(pools[1].Template().Name(), "TestMember");
    EXPECT_EQ(pools[2].PoolCount(), 100000) << "the largest count a pool may have";
}

TEST_F(PoolInfoAssetTest, ABrokenDescriptionNamesTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        std::string json;
        std::string mention;
    };
    // The counts probe different edges: 100001 is one past the limit, 2147483647 still fits a
    // 32-bit int, 3000000000 does not, and 18446744073709551615 is the largest unsigned 64-bit
    // value. They must be refused, not wrapped or clamped. 1e999 is beyond a double, so it is
    // refused as invalid JSON.
    const Case cases[] = {
        Case{R"({ "template": "Nope", "poolType": "AudioSource" })", "field 'template': expected one of"},
        Case{R"({ "template": "TestMember", "poolType": "Trumpets" })", "field 'poolType'"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": -1 })",
             "field 'poolCount'"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 3000000000 })",
             "field 'poolCount': expected a whole number in range"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 2147483647 })",
             "field 'poolCount': expected a whole number in range 0 to 100000, found the number 2147483647"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 100001 })",
             "field 'poolCount': expected a whole number in range 0 to 100000"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 18446744073709551615 })",
             "field 'poolCount': expected a whole number in range 0 to 100000"},
        Case{R"({ "template": "TestMember", "poolType": "AudioSource", "poolCount": 1e999 })",
             "not valid JSON"},
        Case{R"([1, 2])", "must be an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << c.json;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST_F(PoolInfoAssetTest, NoFolderMeansNoPools) {
    EXPECT_TRUE(PoolInfoAsset::LoadAll((folder / "elsewhere").string()).empty());
}

} // namespace
