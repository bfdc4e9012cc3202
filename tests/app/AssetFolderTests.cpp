/*
 * Runs the built game as a child process with asset folders that are missing or unusable, and
 * checks that each run ends with exit code 1 and one line naming the folder and the trouble.
 */
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::RunCommand;

TEST(GameExecutable, AMissingOrWrongAssetFolderStopsStartUpWithOneLineNamingIt) {
    // The process id keeps test programs running at the same time apart, and the removal clears
    // what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("quillfen-asset-folder-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "empty");
    fs::create_directories(root / "audioAsFile");
    std::ofstream(root / "notes.txt") << "not a folder";
    // An ordinary file stands where the audio folder belongs. The unnamed stream closes at the end
    // of the statement, so the file is complete before the game starts.
    std::ofstream(root / "audioAsFile" / "audio") << "not a folder either";
    struct Case {
        std::string flags;
        fs::path folder;
        std::string mention;
    };
    const Case cases[] = {
        {"--headless --seconds 1", root / "nowhere", "does not exist"},
        {"--headless --seconds 1", root / "notes.txt", "found a file"},
        {"--headless --seconds 1", root / "empty", "holds no tuning assets"},
        {"--headless --seconds 1", root / "audioAsFile", "audio: expected a folder"},
        {"--sound-test --headless", root / "nowhere", "does not exist"},
    };
    for (const Case& c : cases) {
        const auto result = RunCommand(Game() + " " + c.flags + " --assets " + c.folder.string());
        SCOPED_TRACE(c.flags + " " + c.folder.string());
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.folder.string()), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.mention), std::string::npos) << result.output;
        // The first line break must also be the last character.
        EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << "one line:\n" << result.output;
    }
    fs::remove_all(root);
}

} // namespace
