// What the game executable does with the saved data in the folder it is given.

#include "highscores/HighScoreManager.h"
#include "support/AsPlayer.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::RunCommand;

// Gives each test a data folder named by the process id, and tools to fill it directly and to read
// its table back through the game.
struct SavedData : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-saved-data-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override {
        // The error code overload keeps the clean-up from throwing when a test never made these
        // folders.
        std::error_code error;
        // The outer folder comes first, since the inner one can be reached only through it.
        // Without write permission restored, remove_all could not delete what they hold.
        for (const fs::path& path : {folder, folder / "data"})
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder);
    }
    void Store(int score) {
        General::Score::HighScoreManager table((folder / "data").string(), "highscores.dat");
        table.AddScore("12/1/2026 10:00:00 AM", score);
        table.SaveHighest(10);
    }
    std::string PrintScores() const {
        return RunCommand(Game() + " --print-scores --data-dir " + folder.string()).output;
    }
};

TEST_F(SavedData, AReadOnlyFolderStillShowsItsTable) {
    Store(150);
    // Everything but writing: files can be listed and read, but none can be created or replaced.
    const auto readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& path : {folder, folder / "data"}) fs::permissions(path, readAndEnter);
    // Permission bits do not hold root back, so the check goes through AsPlayer and not straight
    // to the game.
    Testing::AsPlayer([&] {
        const std::string printed = PrintScores();
        EXPECT_NE(printed.find("1\t12/1/2026 10:00:00 AM\t150\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("nothing will be saved"), std::string::npos) << printed;
    });
}

// Guns unlocked from the start make a game practice: it plays to its end
// screen like any other, and its result stays off the table.
TEST_F(SavedData, AGameStartedWithGunsUnlockedIsPracticeAndNotSaved) {
    const fs::path report = folder / "report.json";
    const auto run =
        RunCommand(Game() + " --headless --bot --games 1 --give-up 2 --seed 4 --gun-level 2 --data-dir " +
                   folder.string() + " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const nlohmann::json counts = nlohmann::json::parse(in);
    EXPECT_EQ(counts.at("scored_games"), 1);
    // A score above zero shows that the game had a result worth saving, so its absence from the
    // table comes from the practice rule.
    EXPECT_GT(counts.at("score_max").get<int>(), 0);
    EXPECT_EQ(counts.at("scores_saved"), 0);
    EXPECT_EQ(PrintScores(), "No scores yet.\n");
}

} // namespace
