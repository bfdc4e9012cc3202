/*
 * Turns the games of a balance run into a CSV table, a JSON summary, a terminal table and an HTML
 * page. The constructor keeps the played games and counts the rest; after that each figure is
 * computed afresh from the kept list, so the writers change nothing and can run in any order.
 * Small reducers make lists of lengths, scores, shares and death counts, Quantile condenses the
 * first two, and the writers format the results. For the page the figures become Bars or Lines
 * values, which the two Svg overloads draw. Measure hands out single figures by name, for checking
 * against targets.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Quillfen::App {

using Content::RunReport;

// Stands outside the unnamed namespace together with Lines, which holds a list of it.
struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values; // one a step of the x axis; fewer when the data ends
};

// The data of one line chart. The header declares this type ahead as the result of KillsOverTime,
// so it must stay directly in Quillfen::App: inside the unnamed namespace it would be a different
// type, and the declared one would stay incomplete.
struct Lines {
    std::string title;
    std::string says;
    std::vector<std::string> steps; // the x axis's labels, one a step
    std::vector<Series> series;
};

namespace {

// The buffer holds 31 characters and the terminator; snprintf cuts a longer text short instead of
// writing past the end.
std::string Number(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The data of one bar chart. Labels and values run in parallel and need the same length, since Svg
// reads both by the bar's index.
struct Bars {
    std::string title;
    std::string says; // one sentence: what the chart shows
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> colours; // one, or one a bar
    // Follows the value in a bar's hover text. The exact text " games", with its leading space,
    // also makes Svg print the number above the bar without decimals.
    std::string unit;
};

// A bar chart as inline SVG, drawn to fit its largest value.
std::string Svg(const Bars& bars) {
    constexpr int WIDTH = 640, HEIGHT = 260, LEFT = 50, BOTTOM = 40, TOP = 20;
    // There must be at least one bar, as the result of max_element is dereferenced and slot
    // divides by the count. The tiny floor keeps the division by most valid when every value is 0;
    // the bars then have no height.
    const double most = std::max(1e-9, *std::max_element(bars.values.begin(), bars.values.end()));
    // The width each bar may use: ten bars get (640 - 50 - 10) / 10 = 58 units each. The bar fills
    // the middle 80 percent of it, 46.4 units, leaving 5.8 free on either side.
    const double slot = static_cast<double>(WIDTH - LEFT - 10) / static_cast<double>(bars.values.size());
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" role=\"img\" aria-label=\"" << bars.title << "\">\n"
        << "<line x1=\"" << LEFT << "\" y1=\"" << HEIGHT - BOTTOM << "\" x2=\"" << WIDTH - 10 << "\" y2=\""
        << HEIGHT - BOTTOM << "\" stroke=\"#889\"/>\n";
    for (size_t i = 0; i < bars.values.size(); ++i) {
        // The plot is 260 - 40 - 20 = 200 units high, so a value half as large as the largest
        // gives a bar of 100.
        const double height = bars.values[i] / most * (HEIGHT - BOTTOM - TOP);
        const double x = LEFT + slot * static_cast<double>(i) + slot * 0.1;
        // In SVG y grows downwards, so the top of a bar is its height taken from the axis at 220:
        // a bar of 100 starts at 120.
        const double y = HEIGHT - BOTTOM - height;
        // A single colour serves all bars; a longer list needs an entry for every bar.
        const std::string& colour = bars.colours[bars.colours.size() == 1 ? 0 : i];
        svg << "<rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(slot * 0.8)
            << "\" height=\"" << Number(height) << "\" fill=\"" << colour << "\"><title>" << bars.labels[i]
            << ": " << Number(bars.values[i], 2) << bars.unit << "</title></rect>\n"
            << "<text x=\"" << Number(x + slot * 0.4) << "\" y=\"" << HEIGHT - BOTTOM + 16
            << "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#ccd\">" << bars.labels[i] << "</text>\n"
            << "<text x=\"" << Number(x + slot * 0.4) << "\" y=\"" << Number(y - 4)
            << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"#99a\">"
            << Number(bars.values[i], bars.unit == " games" ? 0 : 1) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// A line chart as inline SVG: one line a series over the same steps, a legend
// on the right, the y axis from 0 to the largest value.
std::string Svg(const Lines& lines) {
    constexpr int WIDTH = 640, HEIGHT = 280, LEFT = 50, RIGHT = 90, BOTTOM = 40, TOP = 20;
    // Starts just above 0 so that y can divide by it even when there are no values or only zeros.
    double most = 1e-9;
    for (const Series& series : lines.series)
        for (double value : series.values) most = std::max(most, value);
    const double plotWidth = WIDTH - LEFT - RIGHT, plotHeight = HEIGHT - BOTTOM - TOP;
    // Steps sit on both edges of the plot, so n steps have n - 1 gaps: 11 steps over 500 units
    // stand 50 apart. The floor of 1 covers a single step, which has no gap to divide by.
    const double step = plotWidth / static_cast<double>(std::max<size_t>(1, lines.steps.size() - 1));
    const auto x = [&](size_t index) { return LEFT + step * static_cast<double>(index); };
    // Maps 0 to the axis at 240 and the largest value to 20, the top margin.
    const auto y = [&](double value) { return HEIGHT - BOTTOM - value / most * plotHeight; };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" role=\"img\" aria-label=\"" << lines.title << "\">\n";
    // Grid lines at zero, half and the largest value, the one at zero in the axis colour.
    // Comparing share with 0.0 is exact here, because it holds the very literal from the list.
    for (double share : {0.0, 0.5, 1.0}) {
        const std::string at = Number(y(most * share));
        svg << "<line x1=\"" << LEFT << "\" y1=\"" << at << "\" x2=\"" << WIDTH - RIGHT << "\" y2=\"" << at
            << "\" stroke=\"" << (share == 0.0 ? "#889" : "#334") << "\"/>\n<text x=\"" << LEFT - 6
            << "\" y=\"" << Number(y(most * share) + 4) << "\" font-size=\"10\" text-anchor=\"end\" fill=\"#99a\">"
            << Number(most * share, 1) << "</text>\n";
    }
    // Labels every second step, beginning with the first; the lines still get a point at each step
    // that has a value.
    for (size_t index = 0; index < lines.steps.size(); index += 2)
        svg << "<text x=\"" << Number(x(index)) << "\" y=\"" << HEIGHT - BOTTOM + 16
            << "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#ccd\">" << lines.steps[index] << "</text>\n";
    for (size_t index = 0; index < lines.series.size(); ++index) {
        const Series& series = lines.series[index];
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << series.colour << "\" points=\"";
        // Points are placed by their own index from the left, so a series with fewer values than
        // steps ends early and does not drop to 0.
        for (size_t point = 0; point < series.values.size(); ++point)
            svg << (point ? " " : "") << Number(x(point)) << "," << Number(y(series.values[point]));
        svg << "\"><title>" << series.name << "</title></polyline>\n";
        // Legend rows are 16 units apart: the first at 20, the third at 52.
        const double legendY = TOP + 16.0 * static_cast<double>(index);
        svg << "<rect x=\"" << WIDTH - RIGHT + 12 << "\" y=\"" << Number(legendY) << "\" width=\"12\" height=\"4\" fill=\""
            << series.colour << "\"/>\n<text x=\"" << WIDTH - RIGHT + 30 << "\" y=\"" << Number(legendY + 5)
            << "\" font-size=\"11\" fill=\"#ccd\">" << series.name << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// Counts of the values in `count` equal bins from 0 to the largest.
Bars Histogram(std::string title, std::string says, const std::vector<double>& values, int count,
               const std::string& unit) {
    // The unit argument goes to the labels of the x axis. The bars themselves count games, hence
    // their fixed unit.
    Bars bars{std::move(title), std::move(says), {}, {}, {"#4fb3ff"}, " games"};
    // Never below 1, so an empty list or one of only zeros still gets bins of a positive width.
    const double most = values.empty() ? 1.0 : std::max(1.0, *std::max_element(values.begin(), values.end()));
    const double width = most / count;
    bars.values.assign(static_cast<size_t>(count), 0.0);
    // Values must not be negative, as the bins begin at 0. With a largest value of 200 and 10 bins
    // the width is 20, and 45 falls into bin 2, which spans 40 to 60. The 200 itself would come
    // out as bin 10, one past the end, so the min puts it into bin 9.
    for (double value : values)
        bars.values[static_cast<size_t>(std::min(count - 1, static_cast<int>(value / width)))] += 1.0;
    // A label names the middle of its bin: with a width of 20, bin 2 reads 50.
    for (int i = 0; i < count; ++i) bars.labels.push_back(Number(width * (i + 0.5), 0) + unit);
    return bars;
}

} // namespace

// Played games keep the order they came in, which becomes the order of the CSV rows. A game that
// was not played leaves only its count, so every mean and share below is over played games alone.
BalanceReport::BalanceReport(std::vector<BalanceGame> games) {
    for (BalanceGame& game : games) {
        if (game.played)
            _games.push_back(std::move(game));
        else
            ++_failed;
    }
}

// Takes its own copy because it sorts. For 10, 20, 30, 40 and q = 0.25, at is 0.25 * 3 = 0.75, so
// the result lies three quarters of the way from 10 to 20: 17.5.
double BalanceReport::Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    // At q = 1 below is already the last index; the cap keeps above inside the list, and the
    // result is the largest value.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

namespace {

// A game that never met a white grunt is as late as can be.
constexpr double NEVER = 1e6;

// The names a target may use. Measure picks them by position, so the order here and the indices
// there must change together, and a new name needs its own branch there.
const std::array<const char*, 3> MEASURES = {"median_game_seconds", "share_reaching_top_gun_level",
                                             "latest_first_white_seconds"};

} // namespace

// Lets the loading of targets refuse an unknown name before any figure is asked for.
bool BalanceReport::Measures(const std::string& name) {
    return std::find(MEASURES.begin(), MEASURES.end(), name) != MEASURES.end();
}

std::optional<double> BalanceReport::Measure(const std::string& name) const {
    if (name == MEASURES[0]) return Quantile(Lengths(), 0.5);
    // The shares are in level order, so the last one belongs to the top gun level.
    if (name == MEASURES[1]) return ReachedShares().back();
    if (name == MEASURES[2]) {
        double latest = 0.0;
        // One game without a white grunt outweighs all the others: first times of 80, -1 and 120
        // give 1000000, not 120. With no played games the result stays 0.
        for (const BalanceGame& game : _games)
            latest = std::max(latest, game.firstWhiteSeconds < 0.0 ? NEVER : game.firstWhiteSeconds);
        return latest;
    }
    return std::nullopt;
}

std::vector<double> BalanceReport::Lengths() const {
    std::vector<double> lengths;
    for (const BalanceGame& game : _games) lengths.push_back(game.seconds);
    return lengths;
}

std::vector<double> BalanceReport::Scores() const {
    std::vector<double> scores;
    for (const BalanceGame& game : _games) scores.push_back(static_cast<double>(game.score));
    return scores;
}

std::vector<double> BalanceReport::ReachedShares() const {
    std::vector<double> shares(RunReport::GUN_LEVELS, 0.0);
    // A game counts at every level up to its highest, so the shares never rise from one level to
    // the next. Four games with highest levels 0, 1, 1 and 2 give 1, 0.75 and 0.25 for the levels
    // 0 to 2.
    for (const BalanceGame& game : _games)
        for (size_t level = 0; level < shares.size(); ++level)
            if (game.gunLevelMax >= static_cast<int>(level)) shares[level] += 1.0;
    // With no played games the shares are 0 instead of the result of dividing by 0.
    for (double& share : shares) share = _games.empty() ? 0.0 : share / static_cast<double>(_games.size());
    return shares;
}

// Lists every cause with 0 first, so causes that killed nobody still appear and the order does not
// depend on the games. The death chart matches its colours to this order. A cause outside the list
// is counted nowhere.
std::vector<std::pair<std::string, int>> BalanceReport::DeathCounts() const {
    std::vector<std::pair<std::string, int>> counts;
    for (const char* cause : RunReport::DEATH_CAUSES) counts.emplace_back(cause, 0);
    counts.emplace_back("still_alive", 0);
    for (const BalanceGame& game : _games)
        for (auto& [cause, count] : counts)
            if (cause == game.deathCause) ++count;
    return counts;
}

// The header and the rows are two separate lists of the same columns, so a column added to one
// must be added at the same place in the other.
void BalanceReport::WriteCsv(std::ostream& out) const {
    out << "seed,game_seconds,score,gun_level_max";
    for (size_t level = 0; level < RunReport::GUN_LEVELS; ++level) out << ",seconds_at_level_" << level;
    out << ",shields_raised";
    for (const char* colour : RunReport::KILL_COLOURS) out << ",kills_" << colour;
    out << ",death_cause,first_white_seconds,replay\n";
    for (const BalanceGame& game : _games) {
        out << game.seed << "," << Number(game.seconds, 3) << "," << game.score << "," << game.gunLevelMax;
        for (double seconds : game.gunLevelSeconds) out << "," << Number(seconds, 3);
        out << "," << game.shieldRaised;
        // Kills are stored by the colour's place in KILL_COLOURS, which is why they line up with
        // the names the header loops over.
        for (int64_t kills : game.kills) out << "," << kills;
        // Text goes out unquoted, so a cause or file name must not hold a comma. A white grunt
        // that never came shows as -1.000.
        out << "," << game.deathCause << "," << Number(game.firstWhiteSeconds, 3) << "," << game.replay << "\n";
    }
}

void BalanceReport::WriteSummary(std::ostream& out) const {
    // Builds the JSON object of the three quartiles; Quantile gives 0 for each when there are no
    // values, so the output stays valid JSON.
    const auto spread = [](const std::vector<double>& values) {
        return "{\"q1\": " + Number(Quantile(values, 0.25), 3) +
               ", \"median\": " + Number(Quantile(values, 0.5), 3) +
               ", \"q3\": " + Number(Quantile(values, 0.75), 3) + "}";
    };
    out << "{\"games\": " << _games.size() << ", \"games_failed\": " << _failed
        << ", \"game_seconds\": " << spread(Lengths()) << ", \"score\": " << spread(Scores())
        << ", \"share_reaching_gun_level\": [";
    const std::vector<double> shares = ReachedShares();
    // The separator goes before each entry but the first, as JSON allows no trailing comma.
    for (size_t level = 0; level < shares.size(); ++level)
        out << (level ? ", " : "") << Number(shares[level], 3);
    out << "], \"deaths_by_cause\": {";
    const auto deaths = DeathCounts();
    for (size_t cause = 0; cause < deaths.size(); ++cause)
        out << (cause ? ", \"" : "\"") << deaths[cause].first << "\": " << deaths[cause].second;
    out << "}}\n";
}

void BalanceReport::WriteTable(std::ostream& out) const {
    const std::vector<double> lengths = Lengths();
    const std::vector<double> scores = Scores();
    out << "balance: " << _games.size() << " games";
    if (_failed) out << " (" << _failed << " failed)";
    out << "\n  game seconds  q1 " << Number(Quantile(lengths, 0.25)) << "  median "
        << Number(Quantile(lengths, 0.5)) << "  q3 " << Number(Quantile(lengths, 0.75))
        << "\n  score         q1 " << Number(Quantile(scores, 0.25), 0) << "  median "
        << Number(Quantile(scores, 0.5), 0) << "  q3 " << Number(Quantile(scores, 0.75), 0)
        << "\n  reached gun level";
    const std::vector<double> shares = ReachedShares();
    for (size_t level = 0; level < shares.size(); ++level)
        out << "  " << level << ": " << Number(shares[level] * 100.0, 0) << "%";
    out << "\n  deaths by cause";
    // Causes without a death are skipped here, unlike in the summary, which lists them with 0.
    for (const auto& [cause, count] : DeathCounts())
        if (count > 0) out << "  " << cause << ": " << count;
    out << "\n";
}

// Mean kills of each colour in each minute of a game, over the games still
// going in that minute: how the crowd changes as the craft climbs.
Lines BalanceReport::KillsOverTime(const std::vector<std::string>& colours) const {
    Lines lines{"Kills by colour over game time", "", {}, {}};
    // How many games were still going when each minute began. The comparison is strict: a game of
    // 150 seconds counts in minutes 0, 1 and 2, one of exactly 60 seconds in minute 0 only.
    std::vector<size_t> going(RunReport::KILL_MINUTES, 0);
    for (const BalanceGame& game : _games)
        for (size_t minute = 0; minute < going.size(); ++minute)
            if (game.seconds > 60.0 * static_cast<double>(minute)) ++going[minute];
    for (size_t minute = 0; minute < going.size(); ++minute)
        lines.steps.push_back(std::to_string(minute) + (minute + 1 == going.size() ? "+" : "") + " min");
    // A minute few games reach says more about those games than about the run.
    const size_t fewest = std::max<size_t>(1, _games.size() / 10);
    size_t busiestColour = 0, busiestMinute = 0;
    // Below any possible mean, so that the first value is taken even when it is 0. If no minute
    // qualifies it stays -1, and the sentence below shows 0 in its place.
    double busiest = -1.0;
    for (size_t colour = 0; colour < RunReport::KILL_COLOURS.size(); ++colour) {
        Series series{RunReport::KILL_COLOURS[colour], colours[colour], {}};
        // The count of games still going never rises from minute to minute, so the first minute
        // below the limit ends the series. The limit is the same for each colour, so all series
        // have the same length. The colours argument needs an entry for every kill colour.
        for (size_t minute = 0; minute < going.size() && going[minute] >= fewest; ++minute) {
            double total = 0.0;
            // The sum runs over all played games, but the divisor is only those still going: 6
            // kills in a minute that 3 of 4 games reached make a mean of 2.
            for (const BalanceGame& game : _games) total += static_cast<double>(game.killsByMinute[minute][colour]);
            series.values.push_back(total / static_cast<double>(going[minute]));
            // Strictly greater, so on a tie the colour and minute met first are kept.
            if (series.values.back() > busiest) {
                busiest = series.values.back();
                busiestColour = colour;
                busiestMinute = minute;
            }
        }
        lines.series.push_back(std::move(series));
    }
    lines.says = "Mean kills of each colour in each minute of game time, over the games still going in that "
                 "minute (minutes that fewer than a tenth of the games reach are left out): the busiest is " +
                 Number(std::max(0.0, busiest)) + " " + RunReport::KILL_COLOURS[busiestColour] +
                 " kills a minute, in minute " + std::to_string(busiestMinute) + ".";
    return lines;
}

// Works without any played game too: quantiles, means and shares are then 0 and each chart still
// has its bars.
void BalanceReport::WriteHtml(std::ostream& out) const {
    const std::vector<double> lengths = Lengths();
    const std::vector<double> scores = Scores();
    std::vector<Bars> charts;
    charts.push_back(Histogram("Game length",
                               "How long the craft lived, in scaled seconds: median " +
                                   Number(Quantile(lengths, 0.5)) + " s, half the games between " +
                                   Number(Quantile(lengths, 0.25)) + " and " +
                                   Number(Quantile(lengths, 0.75)) + " s.",
                               lengths, 10, " s"));
    charts.push_back(Histogram("Score",
                               "The final scores: median " + Number(Quantile(scores, 0.5), 0) +
                                   ", half the games between " + Number(Quantile(scores, 0.25), 0) + " and " +
                                   Number(Quantile(scores, 0.75), 0) + ".",
                               scores, 10, ""));
    Bars levelTime{
        "Time at each gun level",
        "Mean scaled seconds a game's living craft spent at each gun level: where the time of a game goes.",
        {},
        {},
        {"#7de07d"},
        " s"};
    Bars reached{
        "Games reaching each gun level",
        "The share of games whose craft reached each gun level at least once: the difficulty curve's "
        "promise, game by game.",
        {},
        {},
        {"#ffd166"},
        ""};
    // Fetched once before the loop, because each call goes through all games again.
    const std::vector<double> shares = ReachedShares();
    for (size_t level = 0; level < RunReport::GUN_LEVELS; ++level) {
        double total = 0.0;
        for (const BalanceGame& game : _games) total += game.gunLevelSeconds[level];
        levelTime.labels.push_back("level " + std::to_string(level));
        levelTime.values.push_back(_games.empty() ? 0.0 : total / static_cast<double>(_games.size()));
        reached.labels.push_back("level " + std::to_string(level));
        reached.values.push_back(shares[level] * 100.0);
    }
    reached.unit = " %";
    charts.push_back(levelTime);
    charts.push_back(reached);
    // One colour a bar, in the order of KILL_COLOURS; the line chart below takes the same list, so
    // a grunt colour looks the same in both.
    Bars kills{"Kills by colour",
               "Mean kills a game of each grunt colour: which grunts the craft meets, and how many.",
               {},
               {},
               {"#58d858", "#b46cff", "#ffe14d", "#4da6ff", "#f0f0f0", "#ff5a5a"},
               ""};
    for (size_t colour = 0; colour < RunReport::KILL_COLOURS.size(); ++colour) {
        double total = 0.0;
        for (const BalanceGame& game : _games) total += static_cast<double>(game.kills[colour]);
        kills.labels.push_back(RunReport::KILL_COLOURS[colour]);
        kills.values.push_back(_games.empty() ? 0.0 : total / static_cast<double>(_games.size()));
    }
    // Copied, not moved: the colours and the title of kills are still read further down.
    charts.push_back(kills);
    const Lines killsOverTime = KillsOverTime(kills.colours);
    // The first six colours repeat those of the kill chart. The list must be at least as long as
    // the one from DeathCounts, since Svg takes one colour a bar.
    Bars deaths{"Causes of death",
                "What dealt the hit that ended each game: the touch of a grunt of each colour, a grunt's "
                "bullet, or none for games still going when the run stopped them.",
                {},
                {},
                {"#58d858", "#b46cff", "#ffe14d", "#4da6ff", "#f0f0f0", "#ff5a5a", "#ffa040", "#777788",
                 "#335"},
                " games"};
    for (const auto& [cause, count] : DeathCounts()) {
        // Shortens two names for the narrow space under a bar; the CSV and the summary keep the
        // full ones.
        deaths.labels.push_back(cause == "grunt_bullet" ? "bullet" : cause == "still_alive" ? "alive" : cause);
        deaths.values.push_back(count);
    }
    charts.push_back(deaths);

    // Styles and charts are written into the page itself, so it opens without other files.
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quillfen balance: "
        << _games.size()
        << " games</title>\n<style>body{background:#0b0d1a;color:#dde;font-family:sans-serif;"
        << "max-width:700px;margin:2em auto}h2{font-size:1.1em;margin-top:2em}p{color:#aab}</style></head><body>\n"
        << "<h1>Balance run: " << _games.size() << " bot games</h1>\n";
    if (_failed) out << "<p>" << _failed << " games could not be played and are left out.</p>\n";
    for (const Bars& chart : charts) {
        out << "<h2>" << chart.title << "</h2>\n<p>" << chart.says << "</p>\n" << Svg(chart);
        // The line chart is not a Bars and cannot stand in the list, so it is slipped in after the
        // kill chart, found by its title. A second chart with that title would print it twice.
        if (chart.title == kills.title)
            out << "<h2>" << killsOverTime.title << "</h2>\n<p>" << killsOverTime.says << "</p>\n"
                << Svg(killsOverTime);
    }
    out << "</body></html>\n";
}

} // namespace Quillfen::App
