// --report: one JSON object of what the run did, the same for the same run.

#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::RunCommand;

// What one child run left behind. The exit code starts at -1, which no normal exit gives.
struct ReportRun {
    int exitCode = -1;
    std::string output;
    std::string report; // the file's bytes
};

// Runs the game in a folder of its own and reads the report back before the folder is removed. A
// run that wrote no report gives an empty string here, and the caller's checks have to notice it.
ReportRun RunWithReport(const std::string& flags) {
    // The process id keeps test processes that run side by side apart. Clearing the folder first
    // removes what an earlier process with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("quillfen-report-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // The "nested" folder does not exist when the game starts, so the game has to create it to
    // write its report.
    const fs::path report = folder / "nested" / "report.json";
    const auto result = RunCommand(Game() + " " + flags + " --data-dir " + (folder / "data").string() +
                                   " --report " + report.string());
    std::ostringstream bytes;
    bytes << std::ifstream(report).rdbuf();
    fs::remove_all(folder);
    return {result.exitCode, result.output, bytes.str()};
}

TEST(RunReport, TheSameRunWritesTheSameCountsFromItsFirstFrameOn) {
    const std::string flags = "--headless --bot --scene Game --seconds 120 --seed 5";
    const ReportRun first = RunWithReport(flags);
    const ReportRun second = RunWithReport(flags);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Compared as bytes, so the order of the keys and the way numbers are written have to match as
    // well as the counts.
    EXPECT_EQ(first.report, second.report);

    const nlohmann::json report = nlohmann::json::parse(first.report);
    ASSERT_TRUE(report.is_object()) << first.report;
    // 120 seconds at 60 frames a second.
    EXPECT_EQ(report.at("frames"), 7200);
    EXPECT_EQ(report.at("scene_loads"), 1) << "the first scene counts";
    EXPECT_GT(report.at("shots_fired").get<int>(), 0) << "the bot fights";
    // For these keys only their presence is checked, since the values depend on how the bot's game
    // went.
    for (const char* key :
         {"game_seconds", "gun_level_max", "player_hits", "demotions", "deaths", "explosions", "slow_motions",
          "bullet_times", "pauses", "spikes_broken", "shield_raised", "shield_spikes_lost", "red_explosions",
          "explosion_kills", "grunt_shots", "score_max", "scores_saved"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report.at("games"), 1);
    int kills = 0;
    // A missing colour makes at() throw and fails the test. Together with the size of 6 below,
    // this pins the set of colours exactly.
    for (const char* colour : {"green", "purple", "yellow", "blue", "white", "red"})
        kills += report.at("kills").at(colour).get<int>();
    EXPECT_GT(kills, 0) << report.at("kills");
    EXPECT_EQ(report.at("kills").size(), 6u) << "one count for each colour, nothing else";
    // The first line break must also be the last character, which means one line that is properly
    // ended.
    EXPECT_EQ(first.report.find('\n'), first.report.size() - 1) << "one line";
}

TEST(RunReport, GunsUnlockedAtTheStartAreCountedWithTheirBlasts) {
    const ReportRun run = RunWithReport("--headless --bot --scene Game --seconds 5 --seed 5 --gun-level 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(run.report);
    // Starting at gun level 4 sets the maximum to 4 and counts four explosions, one for each
    // unlocked level.
    EXPECT_EQ(report.at("gun_level_max"), 4);
    EXPECT_EQ(report.at("explosions"), 4);
    // The run lasts 5 seconds of frames, but game time runs slower while time is slowed, so its
    // total must come out below 5.
    EXPECT_LT(report.at("game_seconds").get<double>(), 5.0) << "their blasts slowed time";
}

// Headless with a number of games and no time limit, the session runs until
// the bot has played them to their end screens and left by the menu's exit.
// The bot keeps the top level for long, so it gives up to bring the end.
TEST(RunReport, AHeadlessSessionOfOneGamePlaysItToItsSavedScore) {
    const ReportRun run = RunWithReport("--headless --bot --games 1 --seed 4 --give-up 60");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(run.report);
    EXPECT_EQ(report.at("end_screens"), 1);
    EXPECT_EQ(report.at("scored_games"), 1);
    EXPECT_EQ(report.at("scores_saved"), 1);
    // The first visit is the start of the session and the second is the return after the game.
    EXPECT_EQ(report.at("menu_visits"), 2) << "back on the menu to press exit";
    EXPECT_GT(report.at("game_seconds").get<double>(), 10.0) << "not the headless default of ten seconds";
}

// Whether the process handles `signal` itself, as the kernel tells.
bool CatchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // SigCgt is a mask in hexadecimal in which signal n has bit n - 1. SIGTERM is 15, so it is
    // caught when bit 14 (0x4000) is set. The label takes 7 characters, and stoull skips the blank
    // after it.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    // Also the answer when the process has gone and its status file cannot be opened.
    return false;
}

TEST(RunReport, AHeadlessRunStoppedByASignalStillWritesItsReport) {
    const fs::path folder = fs::temp_directory_path() / ("quillfen-signal-" + std::to_string(::getpid()));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Cleared for each signal, so a report found afterwards was written in this round.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Kept in named strings because argv below holds bare pointers into them until the process
        // is spawned.
        const std::string game = Game(), data = (folder / "data").string(),
                          report = (folder / "r.json").string();
        // The time limit is far beyond the test's patience, so a run that ends does so because of
        // the signal.
        const char* argv[] = {game.c_str(), "--headless", "--bot",    "--seconds",    "100000",
                              "--data-dir", data.c_str(), "--report", report.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (folder / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // Spawned directly and not through a shell, so that pid is the game's own: both the look
        // into /proc and the signal need exactly that process.
        ASSERT_EQ(posix_spawn(&pid, game.c_str(), &files, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // Signalled only once it listens: before that the signal would end it as any process.
        int status = 0;
        bool listening = false;
        // waitpid returns 0 while the child runs, so the loop also stops when the game exits
        // early. Otherwise it looks up to 6000 times, 10 ms apart, which is about a minute.
        for (int look = 0; look < 6000 && !listening && ::waitpid(pid, &status, WNOHANG) == 0; ++look) {
            listening = CatchesSignal(pid, signal);
            if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, listening ? signal : SIGKILL);
        ::waitpid(pid, &status, 0);
        // Checked after the child has been ended and waited for, so a failure here leaves no game
        // running.
        ASSERT_TRUE(listening) << signal;

        std::ostringstream errors, bytes;
        errors << std::ifstream(folder / "err.txt").rdbuf();
        bytes << std::ifstream(report).rdbuf();
        // A normal exit with code 0 is required. A process killed by the signal's default action
        // would fail WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << ": " << errors.str();
        EXPECT_NE(errors.str().find("stopped by SIG"), std::string::npos) << errors.str();
        // With exceptions turned off, broken text gives a discarded value, which is not an object.
        // The next check then fails and prints the bytes.
        const nlohmann::json written = nlohmann::json::parse(bytes.str(), nullptr, false);
        ASSERT_TRUE(written.is_object()) << signal << ": " << bytes.str();
        EXPECT_TRUE(written.contains("frames")) << bytes.str();
    }
    fs::remove_all(folder);
}

// Folders cannot be created below /proc, not even by root, so the write fails whichever user runs
// the tests.
TEST(RunReport, AReportThatCannotBeWrittenFailsTheRunNamingTheFile) {
    const auto result =
        RunCommand(Game() + " --headless --seconds 1 --report /proc/quillfen-no-such/report.json");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("/proc/quillfen-no-such/report.json"), std::string::npos) << result.output;
}

} // namespace
