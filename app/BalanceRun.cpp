/*
 * Plays a batch of bot games by starting this same executable once for each seed, several at a
 * time, then judges the results. Each child gets its own data folder, log, report and replay, all
 * named by seed, and the parent learns of its game only through the exit status and the report
 * file. RunBalance keeps the slots filled, reaps children as they end and turns each into a
 * BalanceGame. Once all have ended it sorts them, writes the report files and checks the targets.
 */
#include "app/BalanceRun.h"

#include "app/BalanceReport.h"
#include "app/BalanceTargets.h"
#include "content/AssetLocator.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this; Spawn passes it on so that a child gets the
// parent's environment.
extern char** environ;

namespace Quillfen::App {

namespace {

namespace fs = std::filesystem;

// Where things go in the output folder. The names below depend on the seed, so games running side
// by side never write to the same file.
struct Paths {
    fs::path out;
    fs::path games; // logs, reports and the games' saved data
    fs::path replays;

    fs::path Report(uint64_t seed) const { return games / ("seed-" + std::to_string(seed) + ".json"); }
    fs::path Log(uint64_t seed) const { return games / ("seed-" + std::to_string(seed) + ".log"); }
    fs::path Data(uint64_t seed) const { return games / ("data-" + std::to_string(seed)); }
    // Only the name, as the report stores it; the folder is joined on when the game's arguments
    // are built.
    std::string ReplayName(uint64_t seed) const { return "seed-" + std::to_string(seed) + ".qfr"; }
};

// A bot that no longer dies would otherwise play on for ever: its game is
// stopped there and counted as still going.
constexpr const char* LONGEST_RUN_SECONDS = "1200";
// Both the name looked up among the assets and the one shown in messages.
constexpr const char* TARGETS_FILE = "DifficultyTargets.json";

// The command line of one child game. The separate data folder keeps parallel games from sharing
// saved data.
std::vector<std::string> GameArguments(const Options& options, const Paths& paths, uint64_t seed) {
    std::vector<std::string> arguments = {"--headless", "--bot",
                                          "--games",    "1",
                                          "--seconds",  LONGEST_RUN_SECONDS,
                                          "--seed",     std::to_string(seed),
                                          "--data-dir", paths.Data(seed).string(),
                                          "--record",   (paths.replays / paths.ReplayName(seed)).string(),
                                          "--report",   paths.Report(seed).string()};
    // Handed on only when the user gave it, so otherwise the child settles on its own frame time.
    if (options.frameDtGiven)
        arguments.insert(arguments.end(), {"--frame-dt", std::to_string(options.frameDt)});
    if (!options.assetDir.empty()) arguments.insert(arguments.end(), {"--assets", options.assetDir});
    if (options.mute) arguments.push_back("--mute");
    return arguments;
}

// The game's own executable, its output into the game's log; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& log) {
    // The link leads to the running executable whatever the current folder or the name it was
    // started by. This form of read_symlink throws when the link cannot be read.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // Holds bare pointers into self and arguments, so both must outlive the posix_spawn call. The
    // closing null pointer marks the end of the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: actions run in the order they were added, and stderr has to copy a
    // stdout that already points to the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // The error number is the return value, 0 for success; errno is not the place to look.
    const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Builds the record of one game. Seed and replay name are set before anything can go wrong, so a
// failed game can still be sorted and counted.
BalanceGame ReadGame(const Paths& paths, uint64_t seed, bool exitedWell) {
    BalanceGame game;
    game.seed = seed;
    game.replay = paths.ReplayName(seed);
    std::ifstream in(paths.Report(seed));
    // Parsing without exceptions: a missing or broken report gives a discarded value, which is no
    // object, and the game then counts as not played.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (!exitedWell || !report.is_object()) return game;
    game.played = true;
    game.score = report.value("score_final", int64_t{0});
    game.gunLevelMax = report.value("gun_level_max", 0);
    game.shieldRaised = report.value("shield_raised", int64_t{0});
    // Required, as at throws for a missing key, while the fields read with value fall back to a
    // default.
    const auto& levels = report.at("gun_level_seconds");
    for (size_t level = 0; level < game.gunLevelSeconds.size() && level < levels.size(); ++level) {
        game.gunLevelSeconds[level] = levels[level].get<double>();
        // The length of a game is the sum of its times at each gun level: 40, 25 and 10 seconds
        // make 75.
        game.seconds += game.gunLevelSeconds[level];
    }
    game.firstWhiteSeconds = report.value("first_white_seconds", -1.0);
    // Without a text here, for example with null, the cause stays at still_alive.
    if (report.contains("death_cause") && report.at("death_cause").is_string())
        game.deathCause = report.at("death_cause").get<std::string>();
    const auto& kills = report.at("kills");
    for (size_t colour = 0; colour < game.kills.size(); ++colour)
        game.kills[colour] = kills.value(Content::RunReport::KILL_COLOURS[colour], int64_t{0});
    const nlohmann::json minutes = report.value("kills_by_minute", nlohmann::json::object());
    // The report lists minutes under each colour, while killsByMinute has the minute first, so the
    // indices swap. Minutes missing in the report stay 0 and surplus ones are ignored.
    for (size_t colour = 0; colour < game.kills.size(); ++colour) {
        const nlohmann::json counts =
            minutes.value(Content::RunReport::KILL_COLOURS[colour], nlohmann::json::array());
        for (size_t minute = 0; minute < game.killsByMinute.size() && minute < counts.size(); ++minute)
            game.killsByMinute[minute][colour] = counts[minute].get<int64_t>();
    }
    return game;
}

// Redraws one line in place: the carriage return goes back to its start, and the flush is needed
// because no newline follows. With 7 of 20 games done, 7 * 30 / 20 = 10 marks are filled.
void ShowProgress(std::ostream& errors, int done, int total) {
    constexpr int WIDTH = 30;
    const int filled = total > 0 ? done * WIDTH / total : WIDTH;
    errors << "\rbalance: [" << std::string(static_cast<size_t>(filled), '#')
           << std::string(static_cast<size_t>(WIDTH - filled), '.') << "] " << done << "/" << total
           << " games" << std::flush;
}

bool WriteFile(const fs::path& path, const std::function<void(std::ostream&)>& write, std::ostream& errors) {
    std::ofstream out(path);
    write(out);
    // A failed open leaves the stream in a failed state in which writes do nothing, so this one
    // check covers that case as well.
    if (out) return true;
    errors << "quillfen: could not write '" << path.string() << "'\n";
    return false;
}

} // namespace

int RunBalance(const Options& options, std::ostream& out, std::ostream& errors) {
    const Paths paths{options.outDir, fs::path(options.outDir) / "games",
                      fs::path(options.outDir) / "replays"};
    std::error_code error;
    fs::create_directories(paths.games, error);
    fs::create_directories(paths.replays, error);
    if (error) {
        errors << "quillfen: could not make the folder '" << options.outDir << "'\n";
        return 1;
    }
    const int total = options.balanceGames;
    // hardware_concurrency may return 0 when the number is unknown; at least one job is needed for
    // the loop below to start anything.
    const int jobs =
        options.jobs > 0 ? options.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const bool terminal = ::isatty(STDERR_FILENO) != 0;

    // The seed of each child still running, by process id. A seed ends up in games exactly once,
    // either when its start fails or when its child is reaped, and that is what ends the loop.
    std::map<pid_t, uint64_t> running;
    std::vector<BalanceGame> games;
    int started = 0;
    while (static_cast<int>(games.size()) < total) {
        // Fills the free slots: with 5 games and 2 jobs, two seeds start at once and the third
        // waits until one of them ends.
        while (started < total && static_cast<int>(running.size()) < jobs) {
            const uint64_t seed = options.seed + static_cast<uint64_t>(started++);
            // Clears what an earlier run with this seed may have left, so the game does not start
            // from old saved data.
            fs::remove_all(paths.Data(seed), error);
            const pid_t pid = Spawn(GameArguments(options, paths, seed), paths.Log(seed));
            if (pid > 0)
                running[pid] = seed;
            else
                games.push_back(ReadGame(paths, seed, false));
        }
        // If every start in this round failed there is no child to wait for; the loop goes back to
        // start more or to end.
        if (running.empty()) continue;
        int status = 0;
        // Blocks until some child ends. An id that is not in the map, including -1 for a failed
        // wait, is passed over and the loop waits again.
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        if (found == running.end()) continue;
        // A child ended by a signal counts as failed, just like one with a nonzero exit code.
        const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        games.push_back(ReadGame(paths, found->second, exitedWell));
        // Only after the report was read; the report, log and replay lie outside this folder and
        // are kept.
        fs::remove_all(paths.Data(found->second), error);
        running.erase(found);
        if (terminal) ShowProgress(errors, static_cast<int>(games.size()), total);
    }
    if (terminal) errors << "\n";
    // Games arrive in the order they end, which varies with load and the number of jobs; sorting
    // by seed gives the rows a stable order.
    std::sort(games.begin(), games.end(),
              [](const BalanceGame& a, const BalanceGame& b) { return a.seed < b.seed; });
    // Counted now, because the next step moves the games away.
    const size_t failed = static_cast<size_t>(
        std::count_if(games.begin(), games.end(), [](const BalanceGame& game) { return !game.played; }));

    const BalanceReport report(std::move(games));
    const fs::path outFolder(options.outDir);
    // Stops at the first file that cannot be written; the terminal table and the target check
    // still follow.
    const bool written =
        WriteFile(
            outFolder / "games.csv", [&](std::ostream& o) { report.WriteCsv(o); }, errors) &&
        WriteFile(
            outFolder / "summary.json", [&](std::ostream& o) { report.WriteSummary(o); }, errors) &&
        WriteFile(
            outFolder / "report.html", [&](std::ostream& o) { report.WriteHtml(o); }, errors);
    report.WriteTable(out);
    std::string targetError;
    // An empty targetError after this call is the sign that the targets were loaded.
    const std::vector<BalanceTarget> targets =
        BalanceTargets::Load(Content::AssetLocator::PathOf(TARGETS_FILE), targetError);
    if (!targetError.empty()) errors << "quillfen: " << targetError << "\n";
    const bool targetsHold = targetError.empty() && BalanceTargets::Check(targets, report, out);
    if (targetsHold) out << "balance: every target of " << TARGETS_FILE << " holds\n";
    else if (targetError.empty()) out << "balance: a target of " << TARGETS_FILE << " is missed\n";
    if (failed > 0)
        errors << "quillfen: " << failed << " of " << total << " games could not be played (see "
               << paths.games.string() << "/seed-*.log)\n";
    // Success needs all three: the files written, no game failed and each target met.
    return written && failed == 0 && targetsHold ? 0 : 1;
}

} // namespace Quillfen::App
