#include "core/Constants.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every store asks for the game's data path when it is made, so a folder
// chosen later (another --data-dir, another test's scratch folder) is the one
// it reads and writes.
TEST(DataPath, FollowsTheSavedDataFolderChosenLast) {
    Testing::LogCapture log;
    const fs::path scratch = fs::temp_directory_path() / ("quillfen-data-path-" + std::to_string(::getpid()));
    for (const char* name : {"first", "second"}) {
        const fs::path folder = scratch / name;
        Engine::DataFolder::SetOverride(folder.string());
        EXPECT_EQ(Quillfen::Constants::DATA_PATH(), (folder / "data").string()) << name;
    }
    Engine::DataFolder::SetOverride("/proc/quillfen-cannot-exist");
    EXPECT_EQ(Quillfen::Constants::DATA_PATH(), "") << "no folder: nothing is read or saved";
    Engine::DataFolder::ResetForTests();
    fs::remove_all(scratch);
}

} // namespace
