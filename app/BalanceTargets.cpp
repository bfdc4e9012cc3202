/*
 * Reads the wanted ranges for a balance run from a JSON file and compares them with the measured
 * figures. Load accepts only names that BalanceReport can measure, and Check then asks the report
 * for each figure and prints a verdict for it. A caller must look at the error text of Load before
 * it trusts the list.
 */
#include "app/BalanceTargets.h"

#include "app/BalanceReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace Quillfen::App {

namespace {

// Three significant digits: 0.4567 prints as 0.457 and 1000000 as 1e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Puts a target's limits in words; either may be absent, which leaves that side open.
std::string Range(const BalanceTarget& target) {
    if (target.min && target.max) return Number(*target.min) + " to " + Number(*target.max);
    if (target.min) return "at least " + Number(*target.min);
    if (target.max) return "at most " + Number(*target.max);
    return "anything";
}

} // namespace

// All or nothing: one bad name drops the whole list. On success error is left untouched, so it
// must be empty when passed in.
std::vector<BalanceTarget> BalanceTargets::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) {
        error = "could not read the targets '" + path + "'";
        return {};
    }
    // Text that is not valid JSON ends up here too, as parsing without exceptions gives a value
    // that is no object.
    if (!file.is_object() || !file.contains("targets") || !file.at("targets").is_array()) {
        error = "'" + path + "' holds no list of targets";
        return {};
    }
    std::vector<BalanceTarget> targets;
    for (const nlohmann::json& entry : file.at("targets")) {
        BalanceTarget target;
        target.measure = entry.value("measure", std::string());
        if (!BalanceReport::Measures(target.measure)) {
            error = "'" + path + "': a balance run cannot measure '" + target.measure + "'";
            return {};
        }
        // A limit that is left out stays unset, which is different from a limit of 0.
        if (entry.contains("min")) target.min = entry.at("min").get<double>();
        if (entry.contains("max")) target.max = entry.at("max").get<double>();
        target.why = entry.value("why", std::string());
        targets.push_back(std::move(target));
    }
    return targets;
}

bool BalanceTargets::Check(const std::vector<BalanceTarget>& targets, const BalanceReport& report,
                           std::ostream& out) {
    bool allHold = true;
    for (const BalanceTarget& target : targets) {
        // The fallback is not reached for targets from Load, since their names have been checked.
        const double value = report.Measure(target.measure).value_or(0.0);
        const bool holds = target.HoldsFor(value);
        // There is no early exit, so each target gets its line even after a miss. An empty list
        // counts as held.
        allHold = allHold && holds;
        out << "  target " << target.measure << " " << Range(target) << ": measured " << Number(value)
            << (holds ? "  ok" : "  MISSED") << "\n";
    }
    return allHold;
}

} // namespace Quillfen::App
