// Recording and playing back through the game itself: a bot's run records,
// plays back to every checksum, and a replay that was changed, cut, or made
// for other assets or another version is refused or found out.

#include "replay/format/FrameStream.h"
#include "replay/format/ReplayFile.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Quillfen::Replay::FrameReader;
using Quillfen::Replay::FrameRecord;
using Quillfen::Replay::FrameWriter;
using Quillfen::Replay::ReplayFile;
using Testing::Game;
using Testing::RunCommand;

// A file that cannot be opened gives an empty string and no error here; it shows up later, when
// the caller decodes or parses nothing.
std::string ReadAll(const fs::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The stream is a temporary, closed at the end of the statement, so a game started right
// afterwards finds the whole file.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One bot session of two quick games, recorded once for every case here.
class ReplayPlayback : public testing::Test {
protected:
    // Runs once before the first case, as playing two games is the slow part. The outcome is
    // stored and not judged here; each case asserts the session's exit code before it uses any of
    // the files.
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("quillfen-replay-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        session = RunCommand(Game() + " --headless --bot --games 2 --give-up 15 --seed 4 --data-dir " +
                             (folder / "data").string() + " --record " + (folder / "first.qfr").string() +
                             " --report " + (folder / "session.json").string());
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // Plays a file in a new process, so nothing from the recording session but the file itself can
    // help it match.
    static Testing::ProcessResult Replay(const fs::path& file, const std::string& more = "") {
        return RunCommand(Game() + " --headless --replay " + file.string() + " " + more);
    }
    // The game keeps a data folder of its own inside the one it is given, hence the name twice.
    // The files come in no particular order.
    static std::vector<fs::path> BoardReplays() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder / "data" / "data" / "replays"))
            files.push_back(entry.path());
        return files;
    }

    // Shared by all cases in the suite, so a case writes its results under names of its own and
    // leaves first.qfr as it was recorded.
    static inline fs::path folder;
    static inline Testing::ProcessResult session;
};

TEST_F(ReplayPlayback, TheFirstGamePlaysBackToTheSameScore) {
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const fs::path report = folder / "replay.json";
    const auto played = Replay(folder / "first.qfr", "--report " + report.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json json = nlohmann::json::parse(ReadAll(report));
    EXPECT_EQ(json.at("replay_verified"), true);
    const int score = json.at("score_final");
    // A score of zero could match without anything having been played.
    EXPECT_GT(score, 0);
    EXPECT_NE(played.output.find("replay: verified frames="), std::string::npos) << played.output;
    EXPECT_NE(played.output.find(" score=" + std::to_string(score)), std::string::npos) << played.output;
    const nlohmann::json recorded = nlohmann::json::parse(ReadAll(folder / "session.json"));
    // Null and not false: a recording has nothing to be compared with, which is different from a
    // comparison that failed.
    EXPECT_EQ(recorded.at("replay_verified"), nullptr) << "only a replay's run says";
}

// The second game plays with what the first left in the pools: its replay
// holds the run from the start, and plays back as well as the first's.
TEST_F(ReplayPlayback, EveryGameOnTheBoardPlaysBackToItsEntry) {
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const std::vector<fs::path> files = BoardReplays();
    ASSERT_EQ(files.size(), 2u) << "both games made the board";
    for (const fs::path& file : files) {
        const auto played = Replay(file);
        EXPECT_EQ(played.exitCode, 0) << file << ": " << played.output;
        // The file name starts with the score, up to the first dash, so the name alone tells which
        // score the playback has to reach.
        const std::string score = file.filename().string().substr(0, file.filename().string().find('-'));
        // The line break closes the number: without it, a wanted score of 120 would also be found
        // in "score=1205".
        EXPECT_NE(played.output.find("score=" + score + "\n"), std::string::npos) << played.output;
    }
}

// The third checksum changed, as a change to how the game plays would change it.
TEST_F(ReplayPlayback, APlayThatNoLongerMatchesNamesTheFirstSecondThatDiffers) {
    ASSERT_EQ(session.exitCode, 0) << session.output;
    // The change is made by decoding and encoding again, not by patching bytes. The new file
    // passes its checks, and only playing it can show the difference.
    auto decoded = ReplayFile::Decode(ReadAll(folder / "first.qfr"));
    ASSERT_TRUE(decoded.replay) << decoded.error;
    FrameReader reader(decoded.replay->frames, decoded.replay->header.frameTime);
    // The same records go in again, so the old size with a little to spare is enough. The writer
    // also needs the recording's frame time, given below, to tell which frames have a delta of
    // their own.
    FrameWriter writer(decoded.replay->frames.size() + 64);
    writer.Clear(decoded.replay->header.frameTime);
    FrameRecord frame;
    Engine::InputEvents events;
    int checksums = 0;
    while (reader.Next(frame, events) == FrameReader::Result::Frame) {
        // The counter moves only on frames that have a checksum, as the left side is tested first.
        // At the third one a single bit is turned, and the frames around it stay as they were.
        if (frame.hasChecksum && ++checksums == 3) frame.checksum ^= 1;
        ASSERT_TRUE(writer.Append(frame));
    }
    const fs::path changed = folder / "changed.qfr";
    // The old header still fits, because no frame or checksum was added or dropped.
    WriteAll(changed, *ReplayFile::Encode(decoded.replay->header, writer.Bytes()));
    const auto played = Replay(changed);
    // 3 means played but different; a replay refused before play ends with 1, as the cases of the
    // next test show. The third checksum is reported as second 3, so seconds are counted from one.
    EXPECT_EQ(played.exitCode, 3) << played.output;
    EXPECT_NE(played.output.find("second 3 of game 1"), std::string::npos) << played.output;
}

TEST_F(ReplayPlayback, AReplayThatCannotBePlayedFaithfullyIsNotPlayed) {
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const std::string good = ReadAll(folder / "first.qfr");
    auto decoded = ReplayFile::Decode(good);
    ASSERT_TRUE(decoded.replay);
    // Only the version differs, and the file is encoded properly again, so it is refused for who
    // recorded it and not as damage.
    auto otherVersion = decoded.replay->header;
    otherVersion.gameVersion = "0.0.1";
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    fs::create_directories(folder / "assets");
    // The walk reaches a folder before what lies in it, so each target folder exists by the time a
    // file is copied there.
    for (const auto& entry : fs::recursive_directory_iterator(QUILLFEN_SOURCE_DIR "/assets")) {
        const fs::path to =
            folder / "assets" / entry.path().lexically_relative(QUILLFEN_SOURCE_DIR "/assets");
        if (entry.is_directory())
            fs::create_directories(to);
        else
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    }
    // A line break at the end changes no value in the JSON, yet the replay has to be refused: the
    // comparison goes by the files' bytes and not by the numbers read from them.
    std::ofstream(folder / "assets" / "ScoreParamsInfo.json", std::ios::app) << "\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::string flags;
        const char* says;
    };
    const Case cases[] = {
        {"a flipped byte", flipped, "", "damaged"},
        {"cut short", good.substr(0, good.size() - 100), "", "cut short"},
        {"another version", *ReplayFile::Encode(otherVersion, decoded.replay->frames), "",
         "recorded by Quillfen 0.0.1"},
        {"other tuning assets", good, "--assets " + (folder / "assets").string(), "other tuning assets"},
    };
    for (const Case& c : cases) {
        // One name for all the cases, written over each time, so a case must be played before the
        // next one is written.
        const fs::path file = folder / "bad.qfr";
        WriteAll(file, c.bytes);
        const auto played = Replay(file, c.flags);
        EXPECT_EQ(played.exitCode, 1) << c.what << ": " << played.output;
        EXPECT_NE(played.output.find(c.says), std::string::npos) << c.what << ": " << played.output;
        // Refused also means that the output makes no claim of a verified run, not even next to
        // the error.
        EXPECT_EQ(played.output.find("verified"), std::string::npos) << c.what;
    }
}

} // namespace
