/*
 * Runs the settings store against real files in a temporary folder and checks both the values it
 * returns and the bytes it leaves on disk. The usual path is to place a file, call Reload, read or
 * set values, save, and look at the folder and the captured log. The store and the data folder
 * keep static state shared by all tests, so the fixtures reset it before and after each one. The
 * later tests leave the store aside and check how the data folder is chosen and whether it can be
 * written to.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/NonRegularFiles.h"
#include "platform/storage/SettingsStore.h"
#include "support/AsPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;
using Engine::SettingsStore;

// Gives each test an empty store with its own folder and log. The process id in the folder name
// keeps test processes running at the same time apart.
struct SettingsStoreTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-settings-" + std::to_string(::getpid()));
    Testing::LogCapture log;

    void SetUp() override {
        fs::remove_all(folder);
        DataFolder::ResetForTests();
        // The override comes before Reload, so that the store looks in this test's folder and not
        // in the player's own.
        DataFolder::SetOverride(folder.string());
        SettingsStore::Reload();
    }
    void TearDown() override {
        // Ends the forced write failure even when a test stopped before doing so itself; otherwise
        // the saves of later tests would fail too.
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
    // Reload after the save makes the checks below depend on what the file gave back, not on the
    // values set above.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1);
    EXPECT_EQ(SettingsStore::GetInt("Volume"), -3);
    EXPECT_EQ(SettingsStore::GetInt("Missing", 42), 42);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsThePreviousFileWhole) {
    SettingsStore::SetInt("FirstRun", 1);
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::SetInt("Another", 2);
    // Three bytes are fewer than the 11 of the line "FirstRun=1" with its line end, so a save
    // writing straight into the settings file would leave it cut short. The old contents must
    // survive instead, without the value of Another.
    Engine::AtomicFile::FailWritesAfterBytesForTests(3);
    EXPECT_FALSE(SettingsStore::Save());
    Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
    std::ifstream in(File());
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "FirstRun=1\n");
    // The settings file may be the only entry, so a temporary file left by the failed save is
    // caught under whatever name it has.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), SettingsStore::FILE_NAME) << "left behind: " << entry.path();
}

TEST_F(SettingsStoreTest, DamagedLinesAreSkippedAndOddKeysAreRefused) {
    fs::create_directories(folder);
    // Between two good lines stand one without an equals sign, a key with a space, a number with
    // letters after it and an empty key. The last line has no line end and must still count, so
    // one bad line does not stop the reading.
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

// The game killed during a save leaves a temporary file; the next start clears it.
TEST_F(SettingsStoreTest, FirstUseRemovesWhatAKilledSaveLeftBehind) {
    fs::create_directories(folder);
    std::ofstream(File()) << "FirstRun=1\n";
    // The leftover carries the settings file's name with a dot before it and a suffix after it.
    // The file notes.txt does not, so a clean-up that swept the whole folder would fail here.
    std::ofstream(folder / ".settings.txt.k1ll3d") << "FirstRun=1\nVol";
    std::ofstream(folder / "notes.txt") << "not ours";
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1);
    EXPECT_FALSE(fs::exists(folder / ".settings.txt.k1ll3d"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

// One way the file may look. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits; the text is written byte for byte.
struct HandEdit {
    const char* name;
    const char* text;
};

// GoogleTest finds this function through the type's namespace and prints the case by name in its
// messages instead of dumping the bytes of the struct.
void PrintTo(const HandEdit& edit, std::ostream* out) { *out << edit.name; }

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in Test a second time.
class SettingsHandEditTest : public SettingsStoreTest, public ::testing::WithParamInterface<HandEdit> {};

// What an editor on another system, or a person, makes of the file: every form
// still reads, and the next save writes the plain form again.
TEST_P(SettingsHandEditTest, ReadsTheValuesAndSavesThePlainForm) {
    fs::create_directories(folder);
    // Binary mode, here and when reading back, keeps carriage returns and line ends exactly as
    // given.
    std::ofstream(File(), std::ios::binary) << GetParam().text;
    SettingsStore::Reload();
    EXPECT_TRUE(SettingsStore::HasKey("FirstRun"));
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1);
    EXPECT_EQ(SettingsStore::GetInt("Volume"), -3);
    ASSERT_TRUE(SettingsStore::Save());
    std::ifstream in(File(), std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The result is the same for every form, even the one where Volume comes first, so the order
    // of the saved keys does not follow the order in the file.
    EXPECT_EQ(contents, "FirstRun=1\nVolume=-3\n");
}

// The byte order mark is a string literal of its own because a hex escape takes in every hex digit
// that follows: joined to "FirstRun", the last escape would swallow the F.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsHandEditTest,
    ::testing::Values(HandEdit{"Plain", "FirstRun=1\nVolume=-3\n"},
                      HandEdit{"WindowsLineEnds", "FirstRun=1\r\nVolume=-3\r\n"},
                      HandEdit{"LastLineWithoutEnd", "Volume=-3\r\nFirstRun=1"},
                      HandEdit{"SpacesAroundTheEqualsSign", "FirstRun = 1\nVolume =-3\n"},
                      HandEdit{"TabsAndSpacesAtTheEnds", "  FirstRun\t=\t1  \n\tVolume=-3 \t\n"},
                      HandEdit{"ByteOrderMark", "\xEF\xBB\xBF"
                                                "FirstRun=1\nVolume=-3\n"},
                      HandEdit{"AllAtOnce", "\xEF\xBB\xBF"
                                            " FirstRun = 1 \r\n\r\nVolume = -3\r\n"}),
    [](const ::testing::TestParamInfo<HandEdit>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SpacesInsideAKeyOrValueStillMakeTheLineDamaged) {
    fs::create_directories(folder);
    // The third line is good and shows that reading goes on past the damaged ones. The mark before
    // Late stands at the start of a line but not of the file, so it counts as part of the key and
    // spoils it.
    std::ofstream(File()) << "First Run=1\nVolume=- 3\nByteOrderMarkMidFile=2\n\xEF\xBB\xBFLate=4\n";
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("First Run"));
    EXPECT_FALSE(SettingsStore::HasKey("Run"));
    EXPECT_FALSE(SettingsStore::HasKey("Volume"));
    EXPECT_EQ(SettingsStore::GetInt("ByteOrderMarkMidFile"), 2);
    EXPECT_FALSE(SettingsStore::HasKey("Late")) << "a byte order mark only counts at the start";
}

class SettingsSpecialFileTest : public SettingsStoreTest,
                                public ::testing::WithParamInterface<Testing::SpecialFile> {};

// A pipe named settings.txt used to hang the game on its first setting.
TEST_P(SettingsSpecialFileTest, IsNotOpenedAndSavesFailWithOneWarning) {
    ASSERT_TRUE(Testing::MakeSpecialFile(GetParam(), File().string()));
    SettingsStore::Reload();
    {
        // The watch surrounds only the first read of a setting. In the folder case its own open
        // for writing always fails, so there Stop returns false whatever the store does; only the
        // pipe case can show a reader.
        Testing::PipeReaderWatch watch(File().string());
        EXPECT_FALSE(SettingsStore::HasKey("FirstRun"));
        EXPECT_FALSE(watch.Stop()) << "opened for reading";
    }
    SettingsStore::SetInt("FirstRun", 1);
    EXPECT_FALSE(SettingsStore::Save());
    // A second save shows that the failure lasts and, with the count below, that the warning
    // naming the path is not repeated.
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::GetInt("FirstRun"), 1) << "still known for this run";
    // Renaming a finished temporary file over a pipe would succeed and replace it, so this checks
    // that the thing is still what it was.
    EXPECT_TRUE(Testing::IsSpecialFile(GetParam(), File().string()));
    EXPECT_EQ(log.CountContaining(File().string()), 1);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), SettingsStore::FILE_NAME) << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsSpecialFileTest,
                         ::testing::Values(Testing::SpecialFile::Folder, Testing::SpecialFile::Pipe),
                         [](const auto& info) { return std::string(Testing::NameOf(info.param)); });

// A file size and whether the store is expected to read a file of that size.
struct FileSize {
    const char* name;
    uintmax_t bytes;
    bool read;
};

void PrintTo(const FileSize& size, std::ostream* out) { *out << size.name; }

class SettingsFileSizeTest : public SettingsStoreTest, public ::testing::WithParamInterface<FileSize> {
protected:
    // A settings line, then nothing the store can use, to the size of the case.
    void WriteFile() const {
        fs::create_directories(folder);
        std::ofstream(File(), std::ios::binary) << "FirstRun=1\n";
        // Growing the file fills it with zero bytes, so the good first line is followed by one
        // long stretch without an equals sign or a line end. The size alone decides whether
        // FirstRun is found.
        fs::resize_file(File(), GetParam().bytes);
    }
};

// A file far larger than settings ever are (a gibibyte took twice that in
// memory) is not read: every setting has its default, and the game's own saves
// leave the file as it is, so nothing of it is lost without the player's say.
TEST_P(SettingsFileSizeTest, OnlyAFileThatSettingsFitIsReadAndABiggerOneIsKept) {
    WriteFile();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::HasKey("FirstRun"), GetParam().read);
    EXPECT_EQ(log.CountContaining("larger than 64 KiB"), GetParam().read ? 0 : 1);
    SettingsStore::SetInt("WindowX", 3);
    EXPECT_EQ(SettingsStore::Save(), GetParam().read);
    // Saving twice checks that a refusal holds for later saves and is still logged only once.
    EXPECT_EQ(SettingsStore::Save(), GetParam().read);
    // The size is compared only for the refused files, since a successful save rewrites the file
    // with just its settings and makes it much shorter.
    if (!GetParam().read) {
        EXPECT_EQ(fs::file_size(File()), GetParam().bytes) << "replaced";
    }
    EXPECT_EQ(log.CountContaining("larger than"), GetParam().read ? 0 : 1) << "said once";
}

// The limit itself is still read and one byte more is not, which pins the comparison down to the
// byte. The last case is 16 * 1,048,576 = 16,777,216 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsFileSizeTest,
                         ::testing::Values(FileSize{"AtTheLimit", SettingsStore::MAX_FILE_BYTES, true},
                                           FileSize{"JustOver", SettingsStore::MAX_FILE_BYTES + 1, false},
                                           FileSize{"SixteenMebibytes", uintmax_t{16} << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ASettingThePlayerChangesReplacesAFileTooLargeToRead) {
    fs::create_directories(folder);
    std::ofstream(File(), std::ios::binary) << std::string(SettingsStore::MAX_FILE_BYTES + 1, '#');
    SettingsStore::Reload();
    SettingsStore::SetInt("MasterVolume", 50);
    // SavePlayerChoice may replace the oversized file where Save would refuse. Once it has, the
    // plain Save below works as well.
    ASSERT_TRUE(SettingsStore::SavePlayerChoice());
    SettingsStore::SetInt("WindowX", 3);
    ASSERT_TRUE(SettingsStore::Save()) << "from then on every save writes";
    std::ifstream in(File(), std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the values set in this run are in the new file; nothing of the old contents is carried
    // over.
    EXPECT_EQ(contents, "MasterVolume=50\nWindowX=3\n");
}

TEST_F(SettingsStoreTest, WithoutADataFolderNothingIsSavedAndItIsSaidOnce) {
    DataFolder::ResetForTests();
    // No folder can be created under /proc, not even by root, so the store is left without a place
    // to save.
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
    // The environment variable is still set here, so the flag has to win over it. The trailing
    // slash must be gone from the path that comes back.
    DataFolder::SetOverride(fromFlag.string() + "/");
    EXPECT_EQ(DataFolder::PersistentPath(), fromFlag.string());
    // The test does not create this folder itself; asking for the path is what makes it.
    EXPECT_TRUE(fs::is_directory(fromFlag));
    ::unsetenv(DataFolder::ENVIRONMENT_VARIABLE);
    DataFolder::ResetForTests();
    fs::remove_all(fromFlag);
    fs::remove_all(fromEnvironment);
}

// A folder to offer and whether files can be created in it. The maker gets the scratch folder and
// returns the path as text, which need not exist yet.
struct FolderCase {
    const char* name;
    // Makes the folder to offer as the data folder.
    std::function<std::string(const fs::path& scratch)> make;
    bool writable;
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

class DataFolderWritableTest : public ::testing::TestWithParam<FolderCase> {
protected:
    fs::path scratch = fs::temp_directory_path() / ("quillfen-folder-" + std::to_string(::getpid()));
    Testing::LogCapture log;

    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        Testing::GiveToPlayer(scratch);
        DataFolder::ResetForTests();
    }
    void TearDown() override {
        std::error_code error;
        // A folder without write permission could not be emptied, so the permission is added back
        // first. The error is ignored because some cases never make this folder, and the throwing
        // form would fail them.
        fs::permissions(scratch / "data", fs::perms::owner_all, fs::perm_options::add, error);
        DataFolder::ResetForTests();
        fs::remove_all(scratch);
    }
};

// A folder that exists is not yet one to save into: a file must be creatable
// there. If not, what it holds is still read, and the game says once that
// nothing will be saved.
TEST_P(DataFolderWritableTest, IsReadEvenWhenItTakesNoNewFilesAndThenItIsSaidOnce) {
    Testing::AsPlayer([&] {
        const std::string offered = GetParam().make(scratch);
        // What the check may leave behind, where this test can see it.
        const auto entries = [&] {
            std::vector<std::string> names;
            std::error_code error;
            // Only folders inside the scratch folder are listed. The entries of /proc change as
            // processes come and go, so comparing them would fail at random. A folder that does
            // not exist yet gives an error and an empty list, which matches the empty folder found
            // after it is created.
            if (offered.rfind(scratch.string(), 0) == 0)
                for (const auto& entry : fs::directory_iterator(offered, error))
                    names.push_back(entry.path().filename().string());
            return names;
        };
        const std::vector<std::string> before = entries();
        DataFolder::SetOverride(offered);
        EXPECT_EQ(DataFolder::IsWritable(), GetParam().writable);
        EXPECT_EQ(DataFolder::PersistentPath(), offered);
        // Asked once more so that a warning given on every call would be counted twice.
        DataFolder::PersistentPath();
        EXPECT_EQ(log.CountContaining("nothing will be saved"), GetParam().writable ? 0 : 1);
        EXPECT_EQ(entries(), before) << "the check leaves nothing behind";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderWritableTest,
    ::testing::Values(FolderCase{"Writable",
                                 [](const fs::path& scratch) {
                                     fs::create_directories(scratch / "data");
                                     std::ofstream(scratch / "data" / "settings.txt") << "FirstRun=1\n";
                                     return (scratch / "data").string();
                                 },
                                 true},
                      FolderCase{"CreatedOnFirstUse",
                                 [](const fs::path& scratch) { return (scratch / "new" / "data").string(); },
                                 true},
                      FolderCase{"WithoutWritePermission",
                                 [](const fs::path& scratch) {
                                     const fs::path folder = scratch / "data";
                                     fs::create_directories(folder);
                                     // Reading and entering stay allowed, so the folder can still
                                     // be listed and its files opened, but nothing can be created
                                     // in it.
                                     fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                                     return folder.string();
                                 },
                                 false},
                      // The kernel's process folder takes no new files, whoever asks.
                      FolderCase{"KernelFolderThatTakesNoFiles",
                                 [](const fs::path&) { return std::string("/proc"); }, false}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
