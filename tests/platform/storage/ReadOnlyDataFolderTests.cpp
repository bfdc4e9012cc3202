// A saved-data folder that takes no new files (a read-only mount, a folder
// without write permission): what it holds is read, and nothing is written.

#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "support/AsPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;
using Engine::SettingsStore;

TEST(ReadOnlyDataFolder, TheSettingsAreReadAndTheFileIsLeftAsItIs) {
    const fs::path folder = fs::temp_directory_path() / ("quillfen-read-only-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The file is written before the permissions drop, because afterwards the folder takes no new
    // entry. The temporary stream closes at the end of the statement, so the text is in the file
    // by then.
    std::ofstream(folder / SettingsStore::FILE_NAME) << "FirstRun=1\n";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    Testing::AsPlayer([&] {
        Testing::LogCapture log;
        DataFolder::SetOverride(folder.string());
        SettingsStore::Reload();
        EXPECT_EQ(DataFolder::PersistentPath(), folder.string());
        EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1) << "the tutorial was seen";
        // The new value goes into memory only: the save reports failure, yet the value can still
        // be read back.
        SettingsStore::SetInt("MasterVolume", 30);
        EXPECT_FALSE(SettingsStore::Save());
        EXPECT_EQ(SettingsStore::GetInt("MasterVolume"), 30) << "still known for this run";
        EXPECT_EQ(log.CountContaining("nothing will be saved"), 1);
        // Exactly one line for the whole run, so neither the reading nor the failed save may log
        // anything besides the one warning.
        EXPECT_EQ(log.lines.size(), 1u);
    });

    std::ifstream in(folder / SettingsStore::FILE_NAME);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "FirstRun=1\n");
    // Removing a file needs write permission on its folder, so the permission comes back before
    // the clean-up.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
}

} // namespace
