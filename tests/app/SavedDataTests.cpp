// What the game executable does with the saved data in the folder it is given.

#include "highscores/HighScoreManager.h"
#include "support/AsPlayer.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::RunCommand;

struct SavedData : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-saved-data-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override {
        std::error_code error;
        for (const fs::path& path : {folder, folder / "data"})
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder);
    }
    void Store(int score) {
        General::Score::HighScoreManager table((folder / "data").string(), "highscores.dat");
        table.AddScore("12/1/2026 10:00:00 AM", score);
        table.SaveHighest(10);
    }
    std::string PrintScores() const { return RunCommand(Game() + " --print-scores --data-dir " + folder.string()).output; }
};

TEST_F(SavedData, AReadOnlyFolderStillShowsItsTable) {
    Store(150);
    const auto readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& path : {folder, folder / "data"}) fs::permissions(path, readAndEnter);
    Testing::AsPlayer([&] {
        const std::string printed = PrintScores();
        EXPECT_NE(printed.find("1\t12/1/2026 10:00:00 AM\t150\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("nothing will be saved"), std::string::npos) << printed;
    });
}

} // namespace
