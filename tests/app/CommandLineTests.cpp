/*
 * Checks how the game is started, first by handing argument lists straight to the parser and then
 * by running the built executable and reading its exit code and output. A parse yields either
 * options or an error text, so the tests look at one before using the other. The executable
 * answers a bad command line with exit code 2 and a broken asset with 1, while an unusable data
 * folder or a damaged score table still ends in 0. Runs that need files get a scratch folder,
 * which is removed at the end.
 */
#include "app/CommandLine.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Quillfen::App::CommandLine;
using Testing::Game;
using Testing::RunCommand;
using Testing::ScratchFolder;

// A value may follow its option as the next argument or after an equals sign, as --seed=7 does
// here beside the others.
TEST(CommandLine, ParsesValuesInBothSpellings) {
    const auto parsed = CommandLine::Parse(
        {"--headless", "--seconds", "2.5", "--seed=7", "--frame-dt", "0.01", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_DOUBLE_EQ(parsed.options->seconds, 2.5);
    EXPECT_EQ(parsed.options->seed, 7u);
    EXPECT_FLOAT_EQ(parsed.options->frameDt, 0.01f);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    // Names that only look like options are still names when written as paths.
    EXPECT_EQ(CommandLine::Parse({"--data-dir", "./-"}).options->dataDir, "./-");
    // A single leading dash is fine in a name; a lone dash, or an option standing where the value
    // belongs, is refused in the rejection test below.
    EXPECT_EQ(CommandLine::Parse({"--report", "-r.json"}).options->reportPath, "-r.json");
}

TEST(CommandLine, WindowFlags) {
    const auto parsed = CommandLine::Parse({"--bot", "--fullscreen", "--width", "1920", "--height=1080",
                                            "--vsync", "off", "--screenshot", "shot.png", "--stats"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& options = *parsed.options;
    EXPECT_TRUE(options.bot);
    EXPECT_EQ(options.fullScreen, std::optional<bool>(true));
    EXPECT_EQ(options.width, 1920);
    EXPECT_EQ(options.height, 1080);
    EXPECT_FALSE(options.vsync);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_TRUE(options.stats);
    EXPECT_FALSE(options.timings);
    EXPECT_TRUE(CommandLine::Parse({"--timings"}).options->timings);
    // The frame time has a default, so its value alone cannot tell whether it was asked for; this
    // flag can.
    EXPECT_FALSE(options.frameDtGiven);
    EXPECT_EQ(options.scene, "MainMenu");
    EXPECT_EQ(CommandLine::Parse({"--gun-level", "4", "--report=r.json"}).options->gunLevel, 4);
    EXPECT_EQ(CommandLine::Parse({"--report", "r.json"}).options->reportPath, "r.json");
    EXPECT_EQ(CommandLine::Parse({"--contact-sheet", "s.png"}).options->contactSheetPath, "s.png");
    EXPECT_EQ(CommandLine::Parse({}).options->contactSheetPath, "") << "the game plays";
    EXPECT_EQ(CommandLine::Parse({"--scene=Game"}).options->scene, "Game");
    EXPECT_EQ(CommandLine::Parse({"--games", "3"}).options->games, 3);
    // 0 means that no limit was given. It cannot be confused with a request, because --games 0 is
    // refused; --give-up works the same way.
    EXPECT_EQ(CommandLine::Parse({}).options->games, 0) << "the bot plays on";
    EXPECT_EQ(CommandLine::Parse({"--give-up", "20"}).options->giveUpSeconds, 20.0);
    EXPECT_EQ(CommandLine::Parse({}).options->giveUpSeconds, 0.0) << "the bot fights on";
    // The last of --fullscreen and --windowed wins; without either the window is as it was left.
    EXPECT_EQ(CommandLine::Parse({"--fullscreen", "--windowed"}).options->fullScreen,
              std::optional<bool>(false));
    EXPECT_FALSE(CommandLine::Parse({}).options->fullScreen.has_value());
}

// Each case gives a part of the message that must appear, so the wording round it may change while
// the option or value at fault stays named.
TEST(CommandLine, RejectsBadInputWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mention;
    };
    // Not-a-number needs a check of its own, since it compares false with any bound.
    // --headless=yes is an unknown option because a plain flag takes no value. The frame limit
    // applies to seconds divided by frame time, whichever is given first: 5e18 / 0.5 is 1e19, more
    // than a signed 64-bit count holds. 1e-40 is still a float above zero, so it passes the check
    // on the frame time and fails on the number of frames it would need.
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option '--bogus'"}, Case{{"--seconds"}, "needs a value"},
          Case{{"--seconds", "-1"}, "--seconds"}, Case{{"--seconds", "ten"}, "'ten'"},
          Case{{"--seconds", "nan"}, "--seconds"}, Case{{"--seed", "-3"}, "--seed"},
          Case{{"--frame-dt", "0"}, "--frame-dt"}, Case{{"--headless=yes"}, "unknown option"},
          Case{{"--data-dir", ""}, "--data-dir"}, Case{{"--seconds", "inf"}, "--seconds"},
          Case{{"--frame-dt", "nan"}, "--frame-dt"}, Case{{"--frame-dt", "-inf"}, "--frame-dt"},
          // below the smallest frame time a float holds
          Case{{"--frame-dt", "1e-50"}, "--frame-dt"},
          // more frames than a run counts, whichever flag comes first
          Case{{"--seconds", "1e19"}, "more frames"}, Case{{"--frame-dt", "1e-40"}, "more frames"},
          Case{{"--frame-dt", "0.5", "--seconds", "5e18"}, "more frames"},
          Case{{"--seconds=1e300", "--frame-dt=1"}, "more frames"},
          // the window's flags
          Case{{"--width", "800"}, "go together"}, Case{{"--width", "100", "--height", "600"}, "--width"},
          Case{{"--width", "800", "--height", "1e3"}, "--height"}, Case{{"--vsync", "maybe"}, "on or off"},
          Case{{"--headless", "--screenshot", "a.png"}, "needs a window"},
          Case{{"--screenshot="}, "file name"}, Case{{"--scene", "Credits"}, "MainMenu or Game"},
          // what the run writes and how it starts
          Case{{"--report", ""}, "--report needs a file name"},
          Case{{"--contact-sheet="}, "--contact-sheet needs a file name"}, Case{{"--gun-level", "5"}, "from 0 to 4"},
          Case{{"--gun-level", "-1"}, "from 0 to 4"}, Case{{"--gun-level", "2.5"}, "'2.5'"},
          Case{{"--games", "0"}, "1 or more"}, Case{{"--games", "two"}, "'two'"},
          Case{{"--give-up", "0"}, "above 0"}, Case{{"--give-up", "soon"}, "'soon'"},
          Case{{"--give-up", "inf"}, "'inf'"},
          // a value left out, so the next option would be taken for it
          Case{{"--data-dir", "--headless"}, "--data-dir needs a value, not the option '--headless'"},
          Case{{"--report=--stats"}, "not the option '--stats'"},
          Case{{"--data-dir", "-"}, "--data-dir needs a name, not '-'"}, Case{{"--assets", "-"}, "'-'"},
          Case{{"--screenshot", "-"}, "'-'"}, Case{{"--capture=-"}, "'-'"}, Case{{"--report", "-"}, "'-'"}}) {
        const auto parsed = CommandLine::Parse(c.arguments);
        EXPECT_FALSE(parsed.options) << c.arguments[0];
        EXPECT_NE(parsed.error.find(c.mention), std::string::npos) << parsed.error;
    }
}

// 4e18 / 0.5 is 8e18 frames, just under the signed 64-bit limit of about 9.22e18. The rejection
// test goes over it with 5e18 at the same frame time.
TEST(CommandLine, TheLongestRunThatCanBeCountedIsAccepted) {
    const auto parsed = CommandLine::Parse({"--seconds", "4e18", "--frame-dt", "0.5"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->FrameCount(), 8'000'000'000'000'000'000);
    EXPECT_EQ(CommandLine::Parse({}).options->FrameCount(), 600);
    // The same tiny frame time is refused with the default length, but zero seconds need zero
    // frames, so the limit is on the count and not on the flag.
    EXPECT_EQ(CommandLine::Parse({"--seconds", "0", "--frame-dt", "1e-40"}).options->FrameCount(), 0);
}

// Help and version are answers that were asked for and end in 0. An unknown flag ends in 2 and
// prints the usage after naming the problem.
TEST(GameExecutable, HelpVersionAndUnknownFlags) {
    const auto help = RunCommand(Game() + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: quillfen"), std::string::npos);
    const auto version = RunCommand(Game() + " --version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 matches only at the very start, so nothing may be printed before the
    // name.
    EXPECT_EQ(version.output.rfind("quillfen ", 0), 0u);
    const auto unknown = RunCommand(Game() + " --frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(unknown.output.find("usage:"), std::string::npos);
}

TEST(GameExecutable, ARunTooLongToCountIsRefusedWithTheUsage) {
    // Each flag goes over the limit alone, with the other left at its default, which shows that
    // the executable checks the defaults as well.
    for (const std::string flags : {"--seconds 1e19", "--frame-dt 1e-40"}) {
        const auto result = RunCommand(Game() + " --headless " + flags);
        EXPECT_EQ(result.exitCode, 2) << flags << "\n" << result.output;
        EXPECT_NE(result.output.find("more frames"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("usage: quillfen"), std::string::npos) << result.output;
    }
}

// Compares the whole output of two runs, so anything printed that varies from run to run, such as
// a time or a folder made afresh, would break it.
TEST(GameExecutable, HeadlessArenaIsDeterministicUnderASeed) {
    const std::filesystem::path data = ScratchFolder("quillfen-determinism");
    const std::string command =
        Game() + " --headless --scene Game --seconds 5 --seed 7 --data-dir " + data.string();
    const auto first = RunCommand(command);
    // Uses the same data folder as the first run, so whatever that run saved must not change the
    // outcome either.
    const auto second = RunCommand(command);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    // 5 seconds are 300 frames at 60 a second and 250 physics steps at 50 a second: physics keeps
    // its own step, apart from the frame rate.
    EXPECT_NE(first.output.find("frames=300 physics_steps=250"), std::string::npos) << first.output;
    const auto otherSeed =
        RunCommand(Game() + " --headless --scene Game --seconds 5 --seed 8 --data-dir " + data.string());
    // Without this, output that ignored the seed altogether would pass the comparison above.
    EXPECT_NE(first.output, otherSeed.output);
    std::filesystem::remove_all(data);
}

TEST(GameExecutable, ABrokenAssetStopsStartUpWithOneMessageNamingFileAndField) {
    namespace fs = std::filesystem;
    const fs::path assets = ScratchFolder("quillfen-broken-assets");
    // Emptied and rebuilt so that the one broken file is all the game finds there, and the message
    // can only be about it.
    fs::remove_all(assets);
    fs::create_directories(assets / "PoolInfo");
    // Overwrites the same file for each case. The stream is a temporary and closes before the game
    // starts, so the game reads the complete text.
    const auto runWith = [&](const std::string& json) {
        std::ofstream(assets / "PoolInfo" / "Broken.json") << json;
        return RunCommand(Game() + " --headless --seconds 1 --assets " + assets.string());
    };
    struct Case {
        std::string json;
        std::string mention;
    };
    // The cases fail at different depths: a value of the wrong type, a field nobody knows, text
    // cut off in the middle, and valid JSON whose template name is not accepted.
    for (const Case& c :
         {Case{"{ \"poolCount\": \"many\" }", "field 'poolCount': expected a whole number"},
          Case{"{ \"poolCount\": 3, \"colour\": 1 }", "unknown field 'colour'"},
          Case{"{ \"poolCount\": 3, ", "not valid JSON"},
          Case{"{ \"template\": \"Nothing\", \"poolType\": \"AudioSource\" }", "field 'template'"}}) {
        const auto result = runWith(c.json);
        // 1 and not 2: the command line was fine, it is the content that could not be loaded.
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find("Broken.json"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.mention), std::string::npos) << result.output;
    }
    fs::remove_all(assets);
}

// Folders cannot be created under /proc, not even by root, so this fails on any Linux account.
// Losing the saves is not a reason to stop, hence exit code 0.
TEST(GameExecutable, AnUncreatableDataFolderIsReportedOnceAndTheGameStillRuns) {
    const auto result = RunCommand(Game() + " --headless --seconds 1 --data-dir /proc/quillfen-cannot-exist");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Counts the warning instead of just finding it, because several parts that save could each
    // report the same folder.
    size_t count = 0;
    for (size_t at = result.output.find("nothing will be saved"); at != std::string::npos;
         at = result.output.find("nothing will be saved", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << result.output;
}

} // namespace

#include "highscores/HighScoreManager.h"

namespace {

TEST(GameExecutable, PrintScoresListsTheStoredTableBestFirst) {
    namespace fs = std::filesystem;
    const fs::path folder = ScratchFolder("quillfen-print-scores");
    fs::remove_all(folder);
    // Starts a new process at each call, so every listing is read from what is on disk at that
    // moment.
    const auto printed = [&] { return RunCommand(Game() + " --print-scores --data-dir " + folder.string()); };
    // The folder has just been removed, so this is a first start: no table is an ordinary answer
    // and not an error.
    const auto empty = printed();
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.output, "No scores yet.\n");

    // Writes the table through the game's own manager, into the data subfolder where the
    // executable looks. The lower score is added first, so the listing has to put 900 above 150 by
    // itself.
    General::Score::HighScoreManager manager((folder / "data").string(), "highscores.dat");
    manager.AddScore("12/1/2026 10:00:00 AM", 150);
    manager.AddScore("12/2/2026 9:30:00 PM", 900);
    manager.SaveHighest(10);
    const auto table = printed();
    EXPECT_EQ(table.exitCode, 0);
    // One line a score with rank, date and points separated by tabs; the exact comparison keeps
    // other output out of it.
    EXPECT_EQ(table.output, "1\t12/2/2026 9:30:00 PM\t900\n2\t12/1/2026 10:00:00 AM\t150\n");

    std::ofstream(folder / "data" / "highscores.dat", std::ios::trunc) << "damaged";
    const auto damaged = printed();
    // A damaged table does not fail the command. The file is kept under a name ending in .bad,
    // which the message gives in full, and the listing goes on as if there were no scores.
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_NE(damaged.output.find("kept as '" + (folder / "data" / "highscores.dat.bad").string() + "'"),
              std::string::npos)
        << damaged.output;
    EXPECT_NE(damaged.output.find("No scores yet.\n"), std::string::npos) << "a new table starts";
    fs::remove_all(folder);
}

} // namespace
