#pragma once

#include "app/BalanceGame.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Quillfen::App {

struct Lines;

// What a balance run writes: one row a game (games.csv), the spread of
// lengths and scores and the share of games at each gun level
// (summary.json), and one page of charts drawn as inline SVG (report.html).
class BalanceReport {
public:
    explicit BalanceReport(std::vector<BalanceGame> games);

    void WriteCsv(std::ostream& out) const;
    void WriteSummary(std::ostream& out) const;
    void WriteHtml(std::ostream& out) const;
    // The few lines a terminal shows at the end.
    void WriteTable(std::ostream& out) const;

    // A figure of the run by its name in DifficultyTargets.json; none for a name it does not know.
    std::optional<double> Measure(const std::string& name) const;
    static bool Measures(const std::string& name);

    // The q-quantile (0 to 1) of the values, interpolated; 0 for none.
    static double Quantile(std::vector<double> values, double q);

private:
    std::vector<double> Lengths() const;
    std::vector<double> Scores() const;
    // The share of played games whose craft reached each gun level.
    std::vector<double> ReachedShares() const;
    // Every cause of death with its count of games, in a fixed order, the
    // games still alive at the end last.
    std::vector<std::pair<std::string, int>> DeathCounts() const;
    Lines KillsOverTime(const std::vector<std::string>& colours) const;

    std::vector<BalanceGame> _games; // played ones only
    size_t _failed = 0;
};

} // namespace Quillfen::App
