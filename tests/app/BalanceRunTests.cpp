// --balance: bot games in processes of their own, and the three files that
// say how they went.

#include "app/BalanceReport.h"
#include "app/BalanceTargets.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Quillfen::App::BalanceReport;

TEST(BalanceReport, QuartilesInterpolateBetweenGames) {
    EXPECT_EQ(BalanceReport::Quantile({}, 0.5), 0.0);
    EXPECT_EQ(BalanceReport::Quantile({7.0}, 0.25), 7.0);
    EXPECT_EQ(BalanceReport::Quantile({4.0, 1.0, 3.0, 2.0}, 0.5), 2.5);
    EXPECT_EQ(BalanceReport::Quantile({4.0, 1.0, 3.0, 2.0}, 0.25), 1.75);
    EXPECT_EQ(BalanceReport::Quantile({4.0, 1.0, 3.0, 2.0}, 1.0), 4.0);
}

// Builds a finished game with just the measures the targets look at. A negative firstWhite stands
// for a game that never met a white grunt.
Quillfen::App::BalanceGame Game(double seconds, int gunLevelMax, double firstWhite) {
    Quillfen::App::BalanceGame game;
    game.played = true;
    game.seconds = seconds;
    game.gunLevelMax = gunLevelMax;
    game.firstWhiteSeconds = firstWhite;
    return game;
}

TEST(BalanceTargets, EachTargetIsCheckedAgainstItsMeasureAndItsBounds) {
    using Quillfen::App::BalanceTarget;
    using Quillfen::App::BalanceTargets;
    // Lengths 100, 300, 500: median 300; two of three reach level 4; one game never met a white grunt.
    const BalanceReport report({Game(100, 2, 12), Game(300, 4, 14), Game(500, 4, -1)});
    struct Case {
        BalanceTarget target;
        bool holds;
        const char* line;
    };
    // A bound left empty is not checked, and the printed line then says "at least" or "at most".
    // The share is 2 / 3 = 0.667, which holds against 0.6 and misses 0.7. The game with -1 counts
    // as 1e+06 seconds, so never meeting a white grunt breaks an upper bound instead of slipping
    // under it.
    const Case cases[] = {
        {{"median_game_seconds", 240.0, 720.0, ""}, true, "median_game_seconds 240 to 720: measured 300  ok"},
        {{"median_game_seconds", 301.0, {}, ""}, false, "at least 301: measured 300  MISSED"},
        {{"share_reaching_top_gun_level", 0.6, {}, ""}, true, "measured 0.667  ok"},
        {{"share_reaching_top_gun_level", 0.7, {}, ""}, false, "measured 0.667  MISSED"},
        {{"latest_first_white_seconds", {}, 30.0, ""}, false, "at most 30: measured 1e+06  MISSED"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(BalanceTargets::Check({c.target}, report, out), c.holds) << c.target.measure;
        EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
    }
    std::ostringstream out;
    EXPECT_FALSE(BalanceTargets::Check({cases[0].target, cases[1].target}, report, out)) << "one miss is enough";
}

TEST(BalanceTargets, TheShippedTargetsLoadAndAFileWithAnUnknownMeasureOrNoListIsRefused) {
    using Quillfen::App::BalanceTargets;
    std::string error;
    const auto shipped = BalanceTargets::Load(std::string(QUILLFEN_SOURCE_DIR) + "/assets/DifficultyTargets.json", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(shipped.size(), 3u);
    // Each shipped target has to give its reason, not just its bounds.
    for (const auto& target : shipped) EXPECT_FALSE(target.why.empty()) << target.measure;

    // The process id keeps test programs running at the same time from writing to each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("quillfen-targets-" + std::to_string(::getpid()) + ".json");
    const std::pair<const char*, const char*> refused[] = {
        {R"({"targets": [{"measure": "median_score", "min": 1}]})", "cannot measure 'median_score'"},
        {R"({"goals": []})", "holds no list of targets"},
        {"not json", "holds no list of targets"},
    };
    for (const auto& [text, message] : refused) {
        // The temporary stream closes at the end of this statement, so Load sees the whole text;
        // opening it again replaces the previous case.
        std::ofstream(file) << text;
        // Cleared so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_TRUE(BalanceTargets::Load(file.string(), error).empty()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    fs::remove(file);
}

TEST(BalanceRun, EveryGameGetsARowAndAReplayThatPlaysBack) {
    // Removed before the run as well as after, so that files left by an earlier run cannot pass
    // for this one's.
    const fs::path out = fs::temp_directory_path() / ("quillfen-balance-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const auto run =
        Testing::RunCommand(Testing::Game() + " --balance 2 --jobs 2 --seed 21 --out " + out.string());
    // Two games say little about the targets: the run only has to say whether they held.
    const bool held = run.output.find("every target of DifficultyTargets.json holds") != std::string::npos;
    const bool missed = run.output.find("a target of DifficultyTargets.json is missed") != std::string::npos;
    // Exactly one verdict must be printed: neither or both makes the two flags equal and fails
    // here. The exit code then has to agree, 0 for held and 1 for missed.
    ASSERT_NE(held, missed) << run.output;
    ASSERT_EQ(run.exitCode, held ? 0 : 1) << run.output;
    EXPECT_NE(run.output.find("balance: 2 games"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("target median_game_seconds"), std::string::npos) << run.output;

    std::ifstream csv(out / "games.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header.rfind("seed,game_seconds,score,gun_level_max,", 0), 0u) << header;
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    // Seeds count up from --seed, one a game, and the rows keep that order even though two jobs
    // play at once.
    EXPECT_EQ(rows[0].rfind("21,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("22,", 0), 0u);

    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    EXPECT_EQ(summary.at("games"), 2);
    EXPECT_GT(summary.at("score").at("median").get<double>(), 0.0);
    EXPECT_EQ(summary.at("share_reaching_gun_level").at(0), 1.0) << "every game starts at level 0";
    // Every game must fall under exactly one cause, so the counts add up to the number of games,
    // survivors included.
    int ended = 0;
    for (const auto& [cause, count] : summary.at("deaths_by_cause").items()) ended += count.get<int>();
    EXPECT_EQ(ended, 2) << "each game died of something or was still alive";
    EXPECT_NE(header.find(",death_cause,first_white_seconds,replay"), std::string::npos) << header;

    std::ostringstream html;
    html << std::ifstream(out / "report.html").rdbuf();
    size_t charts = 0;
    for (size_t at = html.str().find("<svg"); at != std::string::npos; at = html.str().find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 7u);
    EXPECT_NE(html.str().find("Kills by colour over game time"), std::string::npos);
    EXPECT_NE(html.str().find("<polyline"), std::string::npos) << "a line a colour";

    // Plays the second game's file, whose name comes from its seed, in a fresh process. This has
    // to happen before the folder is removed.
    const auto replay = Testing::RunCommand(Testing::Game() + " --headless --replay " +
                                            (out / "replays" / "seed-22.qfr").string());
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    fs::remove_all(out);
}

} // namespace
