/*
 * Checks that saving a file either replaces it whole or leaves the old one untouched, and that
 * nothing but the saved file stays behind. Tests work in a folder that SaveFolder makes and
 * removes, and they look at both the content read back and the list of names in the folder. Two
 * fixtures built on it run one test body over many cases: leftovers of earlier saves that may or
 * may not be removed, and things at the target path that are not regular files. The simulated
 * write failure is state shared by the whole process, so it is switched off after each test.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/storage/NonRegularFiles.h"
#include "support/AsPlayer.h"

#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;

struct SaveFolder : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-save-" + std::to_string(::getpid()));
    void SetUp() override {
        // Process ids are reused, so a folder left by an earlier run that was killed may already
        // be here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Runs after a failed assertion too, so a test may stop anywhere. The write failure is cleared
    // because it would carry over into the next test, and the permissions are restored before the
    // removal because entries cannot be deleted from a read-only folder.
    void TearDown() override {
        AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::string PathOf(const char* name) const { return (folder / name).string(); }
    // Hidden names are listed as well, so a forgotten temporary file shows up. The order of a
    // directory listing is unspecified; the tests compare with one name or none, and a longer list
    // would need sorting first.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(SaveFolder, WriteThenReadGivesTheSameBytes) {
    std::string binary = "scores\n";
    // Added on its own because a string built from a literal ends at the first zero byte.
    binary.push_back('\0');
    binary += "\xff\x01 end";
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(AtomicFile::Write(path, binary));
    EXPECT_EQ(AtomicFile::Read(path), binary);
    ASSERT_TRUE(AtomicFile::Write(path, "shorter"));
    EXPECT_EQ(AtomicFile::Read(path), "shorter") << "an overwrite replaces the whole file";
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    EXPECT_EQ(AtomicFile::Read(path), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"highscores.dat"});
}

TEST_F(SaveFolder, WriteMakesMissingFoldersAndReadOfAMissingFileIsNone) {
    const std::string path = (folder / "a" / "b" / "settings.txt").string();
    // No value means there is no file; an empty file reads as an empty string, as the test above
    // shows.
    EXPECT_FALSE(AtomicFile::Read(path).has_value());
    ASSERT_TRUE(AtomicFile::Write(path, "volume=1"));
    EXPECT_EQ(AtomicFile::Read(path), "volume=1");
}

TEST_F(SaveFolder, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old scores"));
    // The new text is 27 bytes long. The limits fail the save before the first byte, after a few
    // bytes, and, with 1000, at a point past the end of the text, where Write must still report
    // failure and keep the old file.
    for (size_t failAfter : {size_t{0}, size_t{3}, size_t{1000}}) {
        SCOPED_TRACE(failAfter);
        AtomicFile::FailWritesAfterBytesForTests(failAfter);
        EXPECT_FALSE(AtomicFile::Write(path, "new scores, a little longer"));
        EXPECT_EQ(AtomicFile::Read(path), "old scores");
        EXPECT_EQ(Entries(), std::vector<std::string>{"highscores.dat"});
    }
    AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
    EXPECT_TRUE(AtomicFile::Write(PathOf("fresh.dat"), "x")) << "writes work again";
}

TEST_F(SaveFolder, ReadOnlyFolderFailsWithoutDamage) {
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old scores"));
    // Without write permission no entry can be created or renamed in the folder, while the old
    // file can still be found and read. These bits do not hold back root.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Testing::AsPlayer([&] { EXPECT_FALSE(AtomicFile::Write(path, "new scores")); });
    EXPECT_EQ(AtomicFile::Read(path), "old scores");
    EXPECT_EQ(Entries(), std::vector<std::string>{"highscores.dat"});
}

TEST_F(SaveFolder, PathThroughAFileCannotBeWritten) {
    const std::string file = PathOf("plain");
    ASSERT_TRUE(AtomicFile::Write(file, "x"));
    // The parent in this path is a regular file, so making missing folders cannot work, and the
    // file must not be replaced by a folder to make it work.
    EXPECT_FALSE(AtomicFile::Write(file + "/inside.dat", "y"));
    EXPECT_EQ(AtomicFile::Read(file), "x");
}

struct LeftOver {
    const char* name;
    // What stands at folder/name; made by the case.
    std::function<void(const fs::path& path)> make;
    bool removed;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages.
void PrintTo(const LeftOver& leftOver, std::ostream* out) { *out << leftOver.name; }

void PlainFile(const fs::path& path) { std::ofstream(path) << "half a save"; }

class StaleTemporaryTest : public SaveFolder, public ::testing::WithParamInterface<LeftOver> {
protected:
    // The temporary file a save in progress has open and locked.
    void TearDown() override {
        if (_held >= 0) ::close(_held);
        SaveFolder::TearDown();
    }
    // Static because HeldByASaveInProgress is stored in LeftOver as a plain function and has no
    // fixture object to reach.
    static inline int _held = -1;

public:
    static void HeldByASaveInProgress(const fs::path& path) {
        PlainFile(path);
        // The descriptor stays open after the function returns, because closing it would drop the
        // lock. A flock lock belongs to one opening of the file, so another opening conflicts with
        // it even inside the same process.
        _held = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ::flock(_held, LOCK_EX);
    }
};

// Only what a save of this very file leaves, in its own folder, goes.
TEST_P(StaleTemporaryTest, RemovesOnlyWhatASaveOfThisFileLeftBehind) {
    const std::string target = PathOf("highscores.dat");
    ASSERT_TRUE(AtomicFile::Write(target, "stored scores"));
    const fs::path outside = folder / "elsewhere";
    fs::create_directories(outside);
    PlainFile(outside / "kept.txt");
    // The folder elsewhere and its file must exist by now, since the link case points at them.
    GetParam().make(folder / GetParam().name);
    // Looks at the entry itself without following a link, so a link counts as present on its own
    // account.
    ASSERT_TRUE(fs::exists(fs::symlink_status(folder / GetParam().name)));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(target), GetParam().removed ? 1u : 0u);
    EXPECT_NE(fs::exists(fs::symlink_status(folder / GetParam().name)), GetParam().removed);
    EXPECT_EQ(AtomicFile::Read(target), "stored scores");
    // A removal that followed the link would show here.
    EXPECT_EQ(AtomicFile::Read((outside / "kept.txt").string()), "half a save");
}

// A name qualifies with a leading dot, the target's name, another dot and exactly six letters or
// digits: Ab3xY has five, Ab3xY9Z seven, and Ab3-Y9 a dash. Folder and Link01 have six, so those
// two are spared for what they are, not for their names. The held file has a fitting name too and
// is spared for its lock.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaryTest,
    ::testing::Values(LeftOver{".highscores.dat.Ab3xY9", PlainFile, true},
                      LeftOver{".highscores.dat.000000", PlainFile, true},
                      LeftOver{".highscores.dat.zzzzzz", StaleTemporaryTest::HeldByASaveInProgress, false},
                      LeftOver{".highscores.dat.Ab3xY", PlainFile, false},
                      LeftOver{".highscores.dat.Ab3xY9Z", PlainFile, false},
                      LeftOver{".highscores.dat.Ab3-Y9", PlainFile, false},
                      LeftOver{"highscores.dat.Ab3xY9", PlainFile, false},
                      LeftOver{".settings.txt.Ab3xY9", PlainFile, false},
                      LeftOver{".highscores.dat.Folder",
                               [](const fs::path& path) { fs::create_directory(path); }, false},
                      LeftOver{".highscores.dat.Link01",
                               [](const fs::path& path) {
                                   fs::create_symlink(path.parent_path() / "elsewhere" / "kept.txt", path);
                               },
                               false}),
    [](const ::testing::TestParamInfo<LeftOver>& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite: .highscores.dat.Ab3xY becomes _highscores_dat_Ab3xY.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(SaveFolder, ATemporaryNamedTheWayASaveNamesItIsRemovedOnceAbandoned) {
    // A save cut short by a kill leaves its temporary file unlocked; make one
    // with the same system call and template and abandon it.
    const std::string target = PathOf("settings.txt");
    // Not const, because mkstemp writes its chosen characters over the six X in place.
    std::string temporary = PathOf(".settings.txt.XXXXXX");
    const int fd = ::mkstemp(temporary.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The target itself was never written, so the clean-up must work without it.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(target), 1u);
    EXPECT_TRUE(Entries().empty());
}

class SpecialTarget : public SaveFolder, public ::testing::WithParamInterface<Testing::SpecialFile> {};

// Reading must not even open such a thing (a pipe would block until a writer
// comes), and writing must not replace what is not a file of ours.
TEST_P(SpecialTarget, IsNeitherOpenedForReadingNorReplaced) {
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(Testing::MakeSpecialFile(GetParam(), path));
    // Has to start before Read so that it can notice an opening, and it is stopped before Write so
    // that only Read is judged.
    Testing::PipeReaderWatch watch(path);
    EXPECT_FALSE(AtomicFile::Read(path).has_value());
    EXPECT_FALSE(watch.Stop()) << "opened for reading";
    EXPECT_FALSE(AtomicFile::Write(path, "new scores"));
    EXPECT_TRUE(Testing::IsSpecialFile(GetParam(), path));
    EXPECT_EQ(Entries(), std::vector<std::string>{"highscores.dat"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialTarget,
                         ::testing::Values(Testing::SpecialFile::Folder, Testing::SpecialFile::Pipe),
                         [](const auto& info) { return std::string(Testing::NameOf(info.param)); });

} // namespace
