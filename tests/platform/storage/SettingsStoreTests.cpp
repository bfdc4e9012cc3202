#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;
using Engine::SettingsStore;

struct SettingsStoreTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-settings-" + std::to_string(::getpid()));
    Testing::LogCapture log;

    void SetUp() override {
        fs::remove_all(folder);
        DataFolder::ResetForTests();
        DataFolder::SetOverride(folder.string());
        SettingsStore::Reload();
    }
    void TearDown() override {
        Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
        DataFolder::ResetForTests();
        SettingsStore::Reload();
        fs::remove_all(folder);
    }
    fs::path File() const { return folder / SettingsStore::FILE_NAME; }
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(SettingsStore::HasKey("FirstRun"));
    SettingsStore::SetInt("FirstRun", 1);
    SettingsStore::SetInt("Volume", -3);
    EXPECT_TRUE(SettingsStore::HasKey("FirstRun"));
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1);
    EXPECT_EQ(SettingsStore::GetInt("Volume"), -3);
    EXPECT_EQ(SettingsStore::GetInt("Missing", 42), 42);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsThePreviousFileWhole) {
    SettingsStore::SetInt("FirstRun", 1);
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::SetInt("Another", 2);
    Engine::AtomicFile::FailWritesAfterBytesForTests(3);
    EXPECT_FALSE(SettingsStore::Save());
    Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
    std::ifstream in(File());
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "FirstRun=1\n");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), SettingsStore::FILE_NAME) << "left behind: " << entry.path();
}

TEST_F(SettingsStoreTest, DamagedLinesAreSkippedAndOddKeysAreRefused) {
    fs::create_directories(folder);
    std::ofstream(File()) << "FirstRun=1\ngarbage\nBad Key=3\nNumber=12abc\n=5\nLast=7";
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1);
    EXPECT_EQ(SettingsStore::GetInt("Last"), 7);
    EXPECT_FALSE(SettingsStore::HasKey("Number"));
    EXPECT_FALSE(SettingsStore::HasKey("Bad Key"));
    SettingsStore::SetInt("two\nlines", 1); // would break the file format
    EXPECT_FALSE(SettingsStore::HasKey("two\nlines"));
    EXPECT_EQ(log.CountContaining("not a plain word"), 1);
}

TEST_F(SettingsStoreTest, WithoutADataFolderNothingIsSavedAndItIsSaidOnce) {
    DataFolder::ResetForTests();
    DataFolder::SetOverride("/proc/quillfen-cannot-exist");
    SettingsStore::Reload();
    SettingsStore::SetInt("FirstRun", 1);
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1); // still known for this run
    EXPECT_EQ(log.CountContaining("nothing will be saved"), 1);
}

TEST(DataFolderTest, TheFlagWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    const fs::path fromFlag = fs::temp_directory_path() / "quillfen-flag";
    const fs::path fromEnvironment = fs::temp_directory_path() / "quillfen-env";
    ::setenv(DataFolder::ENVIRONMENT_VARIABLE, fromEnvironment.c_str(), 1);
    DataFolder::ResetForTests();
    EXPECT_EQ(DataFolder::PersistentPath(), fromEnvironment.string());
    DataFolder::ResetForTests();
    DataFolder::SetOverride(fromFlag.string() + "/");
    EXPECT_EQ(DataFolder::PersistentPath(), fromFlag.string());
    EXPECT_TRUE(fs::is_directory(fromFlag));
    ::unsetenv(DataFolder::ENVIRONMENT_VARIABLE);
    DataFolder::ResetForTests();
    fs::remove_all(fromFlag);
    fs::remove_all(fromEnvironment);
}

} // namespace
