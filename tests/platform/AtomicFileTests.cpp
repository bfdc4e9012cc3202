#include "platform/storage/AtomicFile.h"
#include "platform/storage/SpecialFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;

struct SaveFolder : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("quillfen-save-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::string PathOf(const char* name) const { return (folder / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(SaveFolder, WriteThenReadGivesTheSameBytes) {
    std::string binary = "scores\n";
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
    EXPECT_FALSE(AtomicFile::Read(path).has_value());
    ASSERT_TRUE(AtomicFile::Write(path, "volume=1"));
    EXPECT_EQ(AtomicFile::Read(path), "volume=1");
}

TEST_F(SaveFolder, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old scores"));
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
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        // Root ignores folder permissions; then there is nothing to check here.
        const std::string probe = PathOf("probe");
        if (std::ofstream(probe)) {
            fs::remove(probe);
            GTEST_SKIP() << "permissions are not enforced for this user";
        }
    }
    EXPECT_FALSE(AtomicFile::Write(path, "new scores"));
    EXPECT_EQ(AtomicFile::Read(path), "old scores");
    EXPECT_EQ(Entries(), std::vector<std::string>{"highscores.dat"});
}

TEST_F(SaveFolder, PathThroughAFileCannotBeWritten) {
    const std::string file = PathOf("plain");
    ASSERT_TRUE(AtomicFile::Write(file, "x"));
    EXPECT_FALSE(AtomicFile::Write(file + "/inside.dat", "y"));
    EXPECT_EQ(AtomicFile::Read(file), "x");
}

class SpecialTarget : public SaveFolder, public ::testing::WithParamInterface<Testing::SpecialFile> {};

// Reading must not even open such a thing (a pipe would block until a writer
// comes), and writing must not replace what is not a file of ours.
TEST_P(SpecialTarget, IsNeitherOpenedForReadingNorReplaced) {
    const std::string path = PathOf("highscores.dat");
    ASSERT_TRUE(Testing::MakeSpecialFile(GetParam(), path));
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
