#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Quillfen::App {

class BalanceReport;

// The claims of DIFFICULTY.md as numbers (DifficultyTargets.json): each names
// a measure of a balance run and the range it must fall in.
struct BalanceTarget {
    std::string measure;
    std::optional<double> min;
    std::optional<double> max;
    std::string why;

    bool HoldsFor(double value) const { return (!min || value >= *min) && (!max || value <= *max); }
};

class BalanceTargets {
public:
    // The targets of the file, or none with `error` set when it cannot be read
    // or names a measure a balance run does not take.
    static std::vector<BalanceTarget> Load(const std::string& path, std::string& error);

    // Prints each target with its measured value; true when every one holds.
    static bool Check(const std::vector<BalanceTarget>& targets, const BalanceReport& report,
                      std::ostream& out);
};

} // namespace Quillfen::App
