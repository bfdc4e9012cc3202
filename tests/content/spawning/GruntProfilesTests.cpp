// Start-up reads one profile per grunt colour; a colour left without one, or
// given a profile of another kind, stops start-up with a message that names
// the file, rather than a spawner that silently sends nothing.

#include "content/assets/AssetTestSupport.h"
#include "content/enemies/GruntKinds.h"
#include "content/spawning/GruntProfiles.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quillfen::Content::GruntColour;
using Quillfen::Content::GruntKind;
using Quillfen::Content::GruntKinds;
using Quillfen::Content::GruntProfiles;
using Quillfen::Content::SawGruntProfileAsset;

// The profiles are written under the inherited folder, and their names come from GruntKinds, the
// same table the tests read the answers back with.
struct GruntProfilesTest : AssetTests::AssetFolderTest {
    // The smallest profile each colour accepts: its own profile type, every other value its default.
    static std::string ProfileOf(GruntColour colour) {
        // Blue, red and yellow must name their own profile type. The default gives the other
        // colours an empty object, so a new colour with its own type needs a case here, or its
        // file is refused as red's is below.
        switch (colour) {
        case GruntColour::Blue: return R"({ "profileType": "BlueSawGruntProfile" })";
        case GruntColour::Red: return R"({ "profileType": "RedSawGruntProfile" })";
        case GruntColour::Yellow: return R"({ "profileType": "YellowSawGruntProfile" })";
        default: return "{}";
        }
    }
    // The path is relative to the test folder and carries the profile sub-folder itself, which is
    // why Load is given the folder above it.
    void WriteEveryColour() {
        for (const GruntKind& kind : GruntKinds::All())
            Write(std::string(SawGruntProfileAsset::FOLDER) + "/" + kind.profileName + ".json",
                  ProfileOf(kind.colour));
    }
    // The bare file name, without a folder, so that it serves both to build a path and to search
    // an error message whatever path stands before it.
    std::string File(GruntColour colour) const {
        return std::string(GruntKinds::Of(colour).profileName) + ".json";
    }
};

TEST_F(GruntProfilesTest, EveryColourFindsAProfileOfItsOwnType) {
    WriteEveryColour();
    GruntProfiles::Load(folder.string());
    for (const GruntKind& kind : GruntKinds::All()) {
        const Quillfen::BaseSawGruntProfile* profile = GruntProfiles::Of(kind.colour);
        ASSERT_NE(profile, nullptr) << kind.profileName;
        EXPECT_EQ(profile->Name(), kind.profileName);
    }
    // A matching name does not show which class was built; the cast does, for red.
    EXPECT_NE(dynamic_cast<const Quillfen::RedSawGruntProfile*>(GruntProfiles::Of(GruntColour::Red)),
              nullptr);
}

TEST_F(GruntProfilesTest, AColourWithoutItsProfileStopsStartUpNamingTheFile) {
    struct Case {
        const char* name;
        GruntColour broken;
        const char* text; // written in its place; none: the file is left out
        const char* says;
    };
    // A file left out must be reported as missing, while a file of the wrong kind must be reported
    // by the field that is wrong. An empty object is enough for white but not for red.
    const Case cases[] = {
        {"a plain colour's file left out", GruntColour::White, nullptr, "missing"},
        {"a coloured grunt's file left out", GruntColour::Blue, nullptr, "missing"},
        {"red given a plain profile", GruntColour::Red, "{}", "profileType"},
        {"yellow given a blue profile", GruntColour::Yellow, R"({ "profileType": "BlueSawGruntProfile" })",
         "profileType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left broken, so that one file at most is wrong in this run
        // and the message can be tied to it.
        std::filesystem::remove_all(folder);
        WriteEveryColour();
        const std::filesystem::path file = folder / SawGruntProfileAsset::FOLDER / File(c.broken);
        // Write wants a path relative to the test folder, while remove needs the full one, so the
        // path is built once in full and cut down for the first.
        if (c.text)
            Write(file.lexically_relative(folder), c.text);
        else
            std::filesystem::remove(file);
        const std::string error = AssetTests::AssetErrorOf([&] { GruntProfiles::Load(folder.string()); });
        EXPECT_NE(error.find(File(c.broken)), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(GruntProfilesTest, AnEmptyFolderStopsStartUpAndARefusedLoadKeepsTheProfilesBefore) {
    WriteEveryColour();
    GruntProfiles::Load(folder.string());
    // Kept as a pointer so that the check at the end compares identity: a failed load that had
    // rebuilt an equal profile would not pass.
    const Quillfen::BaseSawGruntProfile* green = GruntProfiles::Of(GruntColour::Green);
    ASSERT_NE(green, nullptr);

    // The asset folder itself stays; just the profile folder inside it goes.
    std::filesystem::remove_all(folder / SawGruntProfileAsset::FOLDER);
    const std::string error = AssetTests::AssetErrorOf([&] { GruntProfiles::Load(folder.string()); });
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(GruntProfiles::Of(GruntColour::Green), green) << "the spawners keep drawing from what they had";
}

} // namespace
