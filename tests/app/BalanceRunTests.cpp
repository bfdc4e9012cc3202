// --balance: bot games in processes of their own, and the three files that
// say how they went.

#include "app/BalanceReport.h"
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

TEST(BalanceRun, EveryGameGetsARowAndAReplayThatPlaysBack) {
    const fs::path out = fs::temp_directory_path() / ("quillfen-balance-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const auto run =
        Testing::RunCommand(Testing::Game() + " --balance 2 --jobs 2 --seed 21 --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("balance: 2 games"), std::string::npos) << run.output;

    std::ifstream csv(out / "games.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header.rfind("seed,game_seconds,score,gun_level_max,", 0), 0u) << header;
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("21,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("22,", 0), 0u);

    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    EXPECT_EQ(summary.at("games"), 2);
    EXPECT_GT(summary.at("score").at("median").get<double>(), 0.0);
    EXPECT_EQ(summary.at("share_reaching_gun_level").at(0), 1.0) << "every game starts at level 0";
    int ended = 0;
    for (const auto& [cause, count] : summary.at("deaths_by_cause").items()) ended += count.get<int>();
    EXPECT_EQ(ended, 2) << "each game died of something or was still alive";
    EXPECT_NE(header.find(",death_cause,replay"), std::string::npos) << header;

    std::ostringstream html;
    html << std::ifstream(out / "report.html").rdbuf();
    size_t charts = 0;
    for (size_t at = html.str().find("<svg"); at != std::string::npos; at = html.str().find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 6u);

    const auto replay = Testing::RunCommand(Testing::Game() + " --headless --replay " +
                                            (out / "replays" / "seed-22.qfr").string());
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    fs::remove_all(out);
}

} // namespace
