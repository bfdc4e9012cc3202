/*
 * Checks how JSON text becomes the fields of a plain struct, and what is said when the text does
 * not fit. The fixture writes small files into a folder of its own; Load reads them over a struct
 * that already holds its defaults, and ErrorOf turns a thrown AssetError into its message for the
 * tests to search. The last two tests skip the disk and hand JSON straight to AssetObject,
 * covering arrays of objects and fields named twice.
 */
#include "platform/assets/AssetObject.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::AssetError;
using Engine::AssetObject;

// A tuning asset the way the game writes them: defaults in the initialisers.
struct GunTuning {
    float fireRate = 8.0f;
    int bulletsPerShot = 1;
    bool automatic = true;
    std::string sound = "shot";
    std::vector<float> spread{0.0f};
    struct Recoil {
        float strength = 0.5f;
    } recoil;
};

// Each Read writes into a field that already holds its default, so a field absent from the file
// leaves that default standing. The storage is declared before the asset object made with it and
// so is destroyed after it.
GunTuning Load(const std::string& path) {
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);
    GunTuning gun;
    asset.Read("fireRate", gun.fireRate)
        .Read("bulletsPerShot", gun.bulletsPerShot)
        .Read("automatic", gun.automatic)
        .Read("sound", gun.sound)
        .Read("spread", gun.spread)
        .ReadObject("recoil", [&](AssetObject& recoil) { recoil.Read("strength", gun.recoil.strength); });
    // Comes after the last Read, when all the known fields have been asked for. Adding a field to
    // the struct means adding its Read above this call.
    asset.Finish();
    return gun;
}

struct AssetFiles : ::testing::Test {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    fs::path folder = fs::temp_directory_path() / ("quillfen-assets-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    // The message of the AssetError thrown by loading `path`, or "" when none is.
    static std::string ErrorOf(const std::string& path) {
        // Only AssetError is caught. An exception of another type passes through and fails the
        // test, so it cannot be mistaken for a proper message.
        try {
            Load(path);
        } catch (const AssetError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(AssetFiles, PresentFieldsAreReadAndMissingOnesKeepTheirDefaults) {
    // The empty recoil object is present but has no strength, so the nested default of 0.5 must
    // survive as well.
    const GunTuning gun = Load(Write("Gun.json", R"({"fireRate": 12, "sound": "laser", "recoil": {}})"));
    EXPECT_EQ(gun.fireRate, 12.0f) << "a whole number is a fine float";
    EXPECT_EQ(gun.sound, "laser");
    EXPECT_EQ(gun.bulletsPerShot, 1);
    EXPECT_TRUE(gun.automatic);
    EXPECT_EQ(gun.spread, std::vector<float>{0.0f});
    EXPECT_EQ(gun.recoil.strength, 0.5f);

    // The values differ from the defaults, and whole numbers stand among the floats: -5 and 0 in
    // the array, 2 for the strength.
    const GunTuning full = Load(Write(
        "Full.json",
        R"({"fireRate": 2.5, "bulletsPerShot": 3, "automatic": false, "sound": "", "spread": [-5, 0, 5.5], "recoil": {"strength": 2}})"));
    EXPECT_EQ(full.bulletsPerShot, 3);
    EXPECT_FALSE(full.automatic);
    EXPECT_EQ(full.spread, (std::vector<float>{-5, 0, 5.5f}));
    EXPECT_EQ(full.recoil.strength, 2.0f);
}

TEST_F(AssetFiles, BrokenFilesNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> mentions;
    };
    // Each case lists fragments the message must contain, not its full wording. The count
    // 3000000000 is a whole number but exceeds the largest 32-bit int, 2147483647. The invalid
    // byte is a real 0xFF in the file, while the control character is a JSON escape that only
    // becomes a raw byte once parsed; both must come out as visible text such as \x1B. The long
    // text has 70 digits, of which the message shows 40 and then three dots.
    const Case cases[] = {
        {"float as text", R"({"fireRate": "fast"})", {"'fireRate'", "a number", "a string", "\"fast\""}},
        {"fraction for a count", R"({"bulletsPerShot": 1.5})", {"'bulletsPerShot'", "a whole number"}},
        {"count out of range", R"({"bulletsPerShot": 3000000000})", {"'bulletsPerShot'", "in range"}},
        {"number for a flag", R"({"automatic": 1})", {"'automatic'", "true or false", "found the number 1"}},
        {"flag for a number", R"({"fireRate": false})", {"'fireRate'", "found false"}},
        {"fraction shown as written", R"({"bulletsPerShot": 0.1})", {"found the number 0.1"}},
        {"number for text", R"({"sound": 3})", {"'sound'", "a string"}},
        {"text in an array", R"({"spread": [1, "x"]})", {"'spread'", "an array of numbers", "an array of 2"}},
        {"array for a number", R"({"fireRate": []})", {"'fireRate'", "found an empty array"}},
        {"flag for an object", R"({"recoil": true})", {"'recoil'", "an object"}},
        {"nested wrong type", R"({"recoil": {"strength": null}})", {"'recoil.strength'", "a number", "null"}},
        {"unknown field", R"({"fireRat": 3})", {"unknown field", "'fireRat'"}},
        {"unknown nested field", R"({"recoil": {"strenght": 3}})", {"unknown field", "'recoil.strenght'"}},
        {"not an object", R"([1, 2])", {"must be an object"}},
        {"not JSON", R"({"fireRate": )", {"not valid JSON"}},
        // Bytes that would garble a terminal are shown escaped.
        {"invalid UTF-8", "{\"sound\": \"\xff\"}", {"not valid JSON", "\\xFF"}},
        {"control character", R"({"\u001b[2J": 1})", {"unknown field '\\x1B[2J'"}},
        {"text is cut short",
         R"({"fireRate": "0123456789012345678901234567890123456789012345678901234567890123456789"})",
         {"\"0123456789012345678901234567890123456789...\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name serves all cases; opening it for writing drops the previous case's
        // text.
        const std::string path = Write("Broken.json", c.json);
        const std::string message = ErrorOf(path);
        ASSERT_FALSE(message.empty()) << "no error";
        EXPECT_NE(message.find(path), std::string::npos) << message;
        for (const std::string& part : c.mentions)
            EXPECT_NE(message.find(part), std::string::npos) << message;
        // Only printable ASCII from space to tilde passes, so a line break fails too. Bytes above
        // 0x7F fail whether char is signed (they are negative) or unsigned (they lie past the
        // tilde).
        for (const char byte : message)
            EXPECT_TRUE(byte >= ' ' && byte <= '~')
                << "raw byte " << static_cast<int>(byte) << " in " << message;
    }
}

TEST_F(AssetFiles, MissingFileNamesIt) {
    const std::string path = (folder / "Nowhere.json").string();
    const std::string message = ErrorOf(path);
    // This also fails when nothing was thrown, since the path cannot be found in an empty message.
    EXPECT_NE(message.find(path), std::string::npos) << message;
}

TEST_F(AssetFiles, AFolderNamedLikeAnAssetIsNotAFile) {
    const fs::path path = folder / "Gun.json";
    // Makes a directory at the very path an asset would have, so the name alone gives no hint that
    // it cannot be read.
    fs::create_directories(path);
    const std::string message = ErrorOf(path.string());
    EXPECT_NE(message.find(path.string() + ": not a file (found a folder)"), std::string::npos) << message;
}

TEST(AssetObjects, ArraysOfObjectsAreReadInOrderAndEachElementIsChecked) {
    const auto json = nlohmann::json::parse(R"({"waves": [{"count": 1}, {"count": 2}, {"cuont": 3}]})");
    AssetObject asset(json, "Waves.json");
    std::vector<int> counts;
    try {
        // The check for unknown fields runs after the callback has returned. For the third element
        // Read finds no count and leaves 0, the callback pushes that 0, and only then is the
        // misspelt field reported. Hence the counts 1, 2, 0 and the zero-based index in waves[2].
        asset.ReadObjects("waves", [&](AssetObject& wave) {
            int count = 0;
            wave.Read("count", count);
            counts.push_back(count);
        });
        // Reached only when ReadObjects returns without throwing.
        FAIL() << "the misspelt field went unnoticed";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("'waves[2].cuont'"), std::string::npos) << error.what();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0}));
}

TEST(AssetObjects, AFieldNamedTwiceInOneObjectIsSaidWithItsPathAndTheLastOneIsUsed) {
    struct Case {
        const char* json;
        std::vector<std::string> repeated; // the fields each warning names, in order
    };
    // Each repeat after the first mention gives one warning, so three times a at the top level
    // gives two. A name counts only within its own object: strength inside recoil and strength
    // beside it do not clash, and the last case, with fireRate in four separate objects, must log
    // nothing.
    const Case cases[] = {
        {R"({"fireRate": 5, "fireRate": 7})", {"fireRate"}},
        {R"({"recoil": {"strength": 1, "strength": 2}, "strength": 3})", {"recoil.strength"}},
        {R"({"levels": [{"white": 1}, {"white": 2, "green": 1, "white": 3}]})", {"levels[1].white"}},
        {R"({"grid": [[1, 2], [{"a": 1, "a": 2}]], "a": 1, "a": 2, "a": 3})", {"grid[1][0].a", "a", "a"}},
        {R"({"fireRate": 5, "recoil": {"fireRate": 7}, "spread": [{"fireRate": 1}, {"fireRate": 2}]})", {}},
    };
    for (const Case& c : cases) {
        Testing::LogCapture log;
        nlohmann::json storage;
        AssetObject::Parse(c.json, "tuning/Gun.json", storage);
        std::vector<std::string> said;
        for (const auto& [level, line] : log.lines) {
            EXPECT_EQ(level, Engine::LogLevel::Warning) << line;
            said.push_back(line);
        }
        std::vector<std::string> expected;
        for (const std::string& field : c.repeated)
            expected.push_back("tuning/Gun.json: field '" + field +
                               "' appears more than once in its object; the last one is used");
        // Comparing whole lists checks the order and the number of warnings too, so an extra line
        // fails the case.
        EXPECT_EQ(said, expected) << c.json;
    }
    Testing::LogCapture quiet;
    nlohmann::json storage;
    GunTuning gun;
    // Here the value matters: of 5 and 7 the later one must be read.
    AssetObject::Parse(R"({"fireRate": 5, "fireRate": 7})", "tuning/Gun.json", storage)
        .Read("fireRate", gun.fireRate);
    EXPECT_EQ(gun.fireRate, 7.0f);
}

} // namespace
