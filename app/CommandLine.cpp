/*
 * Turns the program's arguments into an Options or a single error message, and holds the usage and
 * help texts. Parse looks up each argument in two tables built around its local Options: switches,
 * which just run a setter, and valued options, whose handlers check the text, store it and answer
 * with a message when it is bad. The first error ends the parse and the half-filled Options is
 * dropped. Rules that span several options run after the loop, so the order of the arguments does
 * not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace Quillfen::App {

namespace {

// The craft's top unlock level: its five guns.
constexpr int MAX_GUN_LEVEL = 4;

// Reads the whole text as a finite number. from_chars skips no blanks, takes no leading plus and
// stops at the first character it cannot use, so "5x" leaves `ptr` short of `end` and fails
// although `out` already holds 5. It also reads "inf" and "nan", which isfinite turns away. After
// false, `out` must not be used.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && std::isfinite(out);
}

// A whole number within the window limits, both ends included. "1280.5" stops at the dot and
// fails. The lower limit also keeps 0 out, which Parse relies on: a side of 0 there means the
// option was not given.
bool ParseSize(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && out >= MIN_WINDOW_SIDE && out <= MAX_WINDOW_SIDE;
}

// The options whose value names a file or folder.
bool TakesPath(const std::string& option) {
    return option == "--data-dir" || option == "--assets" || option == "--screenshot" ||
           option == "--capture" || option == "--report" || option == "--record" || option == "--replay" ||
           option == "--out";
}

// A value that is another option means the value was left out ("--data-dir
// --headless"), and a lone "-" would name a file called "-", not the
// terminal. Empty when the value may be read.
std::string MisplacedValue(const std::string& option, const std::string& value) {
    // Inline values pass here too, so "--report=--x" is refused and such a file has to be named
    // "./--x". A single dash is let through: "-5" goes on to the option's own handler, whose
    // message can name the range it wants.
    if (value.rfind("--", 0) == 0) return option + " needs a value, not the option '" + value + "'";
    // For an option outside TakesPath a lone dash is left to its handler: "--seed -" fails in
    // ParseSeed and gets the message about whole numbers.
    if (value == "-" && TakesPath(option)) return option + " needs a name, not '-' (write ./- for a file called -)";
    return "";
}

// The target is unsigned, so from_chars takes no minus sign: "-1" fails instead of wrapping round
// to a huge seed. Anything above 2^64 - 1 comes back as out of range and fails as well, so a seed
// is used exactly as typed or not at all.
bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

} // namespace

// Written by hand, not built from Parse's tables: a new option has to be added to its table, here
// and in Help.
std::string CommandLine::Usage() {
    return "usage: quillfen [--headless] [--bot] [--seconds N] [--seed S] [--frame-dt D] [--data-dir DIR]\n"
           "                [--assets DIR] [--fullscreen | --windowed] [--width W --height H] [--vsync on|off]\n"
           "                [--scene MainMenu|Game] [--screenshot PATH] [--capture DIR] [--stats] [--timings]\n"
           "                [--report PATH] [--games N] [--give-up S] [--gun-level L] [--mute] [--sound-test]\n"
           "                [--record PATH] [--replay PATH] [--balance N [--jobs J] [--out DIR]]\n"
           "                [--contact-sheet PATH] [--print-scores] [--verbose] [--help] [--version]";
}

// Begins with the usage text, so the two are printed together and only the descriptions live here.
// The defaults it quotes (10 seconds, seed 1, 1/60, MainMenu, balance) repeat the initial values
// in Options and must change with them.
std::string CommandLine::Help() {
    return Usage() +
           "\n\n"
           "A top-down twin-stick arena shooter.\n\n"
           "  --headless        run without window, GPU or audio device (the bot plays)\n"
           "  --bot             let the bot play, in a window too\n"
           "  --seconds N       stop after N seconds of real game time (default 10 when headless;\n"
           "                    a window stays open until closed unless this is given)\n"
           "  --seed S          seed of the random numbers (default 1)\n"
           "  --frame-dt D      fixed frame time in seconds (default 1/60; a window measures its frames\n"
           "                    unless this is given)\n"
           "  --fullscreen      start in desktop full-screen (Alt+Enter or F11 toggles it)\n"
           "  --windowed        start in a window\n"
           "  --width W         window width in screen units (with --height; default: as last left)\n"
           "  --height H        window height in screen units\n"
           "  --vsync on|off    wait for the display's refresh as the settings say (on at first);\n"
           "                    off keeps it off for this run\n"
           "  --scene S         the scene to start in: MainMenu or Game (default MainMenu)\n"
           "  --screenshot PATH after the last frame, save what the window shows as PNG and exit\n"
           "  --capture DIR     save a PNG of the window in DIR each time another screen comes up\n"
           "                    (menu, board, game, scored game, end screen), numbered in order\n"
           "  --stats           print on exit the frame count and a frame's times (mean and 99th\n"
           "                    percentile): cpu_ms is the main thread's processor time for simulating,\n"
           "                    batching and submitting it, wall_ms the wall-clock time that took\n"
           "  --timings         print on exit, to standard error, the start-up and exit times in\n"
           "                    milliseconds of wall clock: startup_ms (to the first frame's start),\n"
           "                    first_frame_ms (to its showing), exit_ms (from the last frame), then\n"
           "                    the phases that take the time (also with --verbose)\n"
           "  --report PATH     at exit, write what happened (frames, shots, hits, ...) as one JSON object\n"
           "  --games N         the bot's session ends after N games: back on the menu it presses exit\n"
           "                    (headless without --seconds: it plays until then)\n"
           "  --give-up S       the bot stops fighting S seconds into a scored game, so its games end\n"
           "  --gun-level L     start every game with the craft's guns unlocked up to level L (0 to 4);\n"
           "                    above 0 the games are practice: their scores are not saved\n"
           "  --record PATH     also write the replay of the run's first game to PATH\n"
           "  --replay PATH     play the replay at PATH (with --headless: check every second of it against\n"
           "                    its checksums; exit 0 when all match, 3 at the first that does not; in a\n"
           "                    window --seconds and --screenshot stop it early and picture its last frame)\n"
           "  --balance N       play N bot games headless, seeds S, S+1, ..., in other processes, and write\n"
           "                    games.csv, summary.json, report.html and every game's replay to --out\n"
           "  --jobs J          games at once for --balance (default: one a core)\n"
           "  --out DIR         where --balance writes (default: balance)\n"
           "  --data-dir DIR    where saved data lives (else $QUILLFEN_DATA_DIR, else the user's data folder)\n"
           "  --assets DIR      read the tuning assets from DIR\n"
           "  --mute            play no sound, and make none\n"
           "  --sound-test      play every sound of the game once, naming each (with --mute: name them all\n"
           "                    at once and play nothing)\n"
           "  --contact-sheet PATH  draw the six grunts at play size in colour, greyscale and as\n"
           "                    deuteranopia, protanopia and tritanopia see them, into one PNG, and exit\n"
           "  --print-scores    print the high-score table and exit\n"
           "  --verbose         log more\n"
           "  --help            show this help\n"
           "  --version         show the version\n";
}

namespace {

using Flag = std::function<void()>;

// The flags that take no value, each with what it sets in `options`.
std::map<std::string, Flag> SwitchFlags(Options& options) {
    // The lambdas hold a reference to the caller's Options, not a copy, so that object must
    // outlive the map. --fullscreen and --windowed write the same optional: the later one on the
    // command line wins, and with neither it stays unset, which differs from false.
    return {
        {"--help", [&] { options.help = true; }},
        {"-h", [&] { options.help = true; }},
        {"--version", [&] { options.version = true; }},
        {"--headless", [&] { options.headless = true; }},
        {"--mute", [&] { options.mute = true; }},
        {"--print-scores", [&] { options.printScores = true; }},
        {"--sound-test", [&] { options.soundTest = true; }},
        {"--verbose", [&] { options.verbose = true; }},
        {"--bot", [&] { options.bot = true; }},
        {"--fullscreen", [&] { options.fullScreen = true; }},
        {"--windowed", [&] { options.fullScreen = false; }},
        {"--stats", [&] { options.stats = true; }},
        {"--timings", [&] { options.timings = true; }},
    };
}

} // namespace

// Builds the same table Parse uses, so the two cannot disagree, around a throwaway Options that no
// setter touches. The match is on the exact text: "--bot" is a switch, "--bot=1" is not.
bool CommandLine::IsSwitch(const std::string& flag) {
    Options unused;
    return SwitchFlags(unused).count(flag) > 0;
}

// Expects the arguments without the program's name, since the loop starts at index 0 and would
// report that name as an unknown option. The result holds either options and an empty error, or no
// options and a message. A repeated option is no error: "--seed 1 --seed 2" ends with seed 2.
ParseResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    Options options;
    // Both tables refer to `options`, so it is declared before them and filled in place while the
    // loop runs.
    const std::map<std::string, Flag> flags = SwitchFlags(options);
    using Valued = std::function<std::string(const std::string&)>;
    // Each handler returns an empty string when it accepts the value, or the full message for the
    // user, which Parse passes on unchanged. A handler may store a bad value before refusing it,
    // because an error means `options` is never returned.
    const std::map<std::string, Valued> valued = {
        {"--seconds",
         [&](const std::string& v) -> std::string {
             // 0 is allowed and makes a run of no frames.
             if (!ParseDouble(v, options.seconds) || options.seconds < 0)
                 return "--seconds needs a number of seconds of 0 or more, not '" + v + "'";
             // Tells a typed "--seconds 10" from the default 10. A headless run of --games needs
             // the difference: a given time limits it, the default does not.
             options.secondsGiven = true;
             return "";
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             return ParseSeed(v, options.seed) ? ""
                                               : "--seed needs a whole number of 0 or more, not '" + v + "'";
         }},
        {"--frame-dt",
         [&](const std::string& v) -> std::string {
             double dt = 0;
             // The frame time is kept as a float: one too small for it would be 0.
             if (!ParseDouble(v, dt) || !(static_cast<float>(dt) > 0.0f) || dt > 1)
                 return "--frame-dt needs a frame time in seconds above 0 and at most 1, not '" + v + "'";
             // The double is narrowed only after the check above has tested the narrowed value.
             // "1e-60" is above 0 as a double but 0 as a float, and FrameCount would then divide
             // by zero.
             options.frameDt = static_cast<float>(dt);
             options.frameDtGiven = true;
             return "";
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             // An empty value can come from "--data-dir=" or from an empty argument, and is
             // refused for each of the path options, because an empty path in Options stands for
             // "not given".
             options.dataDir = v;
             return v.empty() ? "--data-dir needs a folder" : "";
         }},
        {"--assets",
         [&](const std::string& v) -> std::string {
             options.assetDir = v;
             return v.empty() ? "--assets needs a folder" : "";
         }},
        {"--width",
         [&](const std::string& v) -> std::string {
             // The limits in this message and in the one for --height are typed out, so they must
             // follow MIN_WINDOW_SIDE and MAX_WINDOW_SIDE by hand.
             return ParseSize(v, options.width)
                        ? ""
                        : "--width needs a whole number from 180 to 16384, not '" + v + "'";
         }},
        {"--height",
         [&](const std::string& v) -> std::string {
             return ParseSize(v, options.height)
                        ? ""
                        : "--height needs a whole number from 180 to 16384, not '" + v + "'";
         }},
        {"--vsync",
         [&](const std::string& v) -> std::string {
             if (v != "on" && v != "off") return "--vsync needs on or off, not '" + v + "'";
             options.vsync = v == "on";
             return "";
         }},
        {"--scene",
         [&](const std::string& v) -> std::string {
             // The comparison is exact, capitals included, so "game" is refused here instead of
             // reaching the scene loader as an unknown name.
             if (v != "MainMenu" && v != "Game") return "--scene needs MainMenu or Game, not '" + v + "'";
             options.scene = v;
             return "";
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             options.screenshotPath = v;
             return v.empty() ? "--screenshot needs a file name" : "";
         }},
        {"--gun-level",
         [&](const std::string& v) -> std::string {
             const char* end = v.data() + v.size();
             // Parses straight into the field: "--gun-level 9" leaves 9 there, but the message
             // that follows makes Parse return no options. The "0 to 4" in the message has to
             // follow MAX_GUN_LEVEL.
             const auto [ptr, error] = std::from_chars(v.data(), end, options.gunLevel);
             const bool valid = error == std::errc() && ptr == end && options.gunLevel >= 0 &&
                                options.gunLevel <= MAX_GUN_LEVEL;
             return valid ? "" : "--gun-level needs a level from 0 to 4, not '" + v + "'";
         }},
        {"--games",
         [&](const std::string& v) -> std::string {
             const char* end = v.data() + v.size();
             const auto [ptr, error] = std::from_chars(v.data(), end, options.games);
             // 0 is refused because in Options it means that no number of games was set. --balance
             // and --jobs start at 1 for the same reason.
             const bool valid = error == std::errc() && ptr == end && options.games >= 1;
             return valid ? "" : "--games needs a number of games of 1 or more, not '" + v + "'";
         }},
        {"--give-up",
         [&](const std::string& v) -> std::string {
             // 0 is refused here as well, since in Options it means that the bot fights on.
             const bool valid = ParseDouble(v, options.giveUpSeconds) && options.giveUpSeconds > 0 &&
                                std::isfinite(options.giveUpSeconds);
             return valid ? "" : "--give-up needs a number of seconds above 0, not '" + v + "'";
         }},
        {"--capture",
         [&](const std::string& v) -> std::string {
             options.captureDir = v;
             return v.empty() ? "--capture needs a folder" : "";
         }},
        {"--contact-sheet",
         [&](const std::string& v) -> std::string {
             options.contactSheetPath = v;
             return v.empty() ? "--contact-sheet needs a file name" : "";
         }},
        {"--report",
         [&](const std::string& v) -> std::string {
             options.reportPath = v;
             return v.empty() ? "--report needs a file name" : "";
         }},
        {"--record",
         [&](const std::string& v) -> std::string {
             options.recordPath = v;
             return v.empty() ? "--record needs a file name" : "";
         }},
        {"--balance",
         [&](const std::string& v) -> std::string {
             const char* end = v.data() + v.size();
             const auto [ptr, error] = std::from_chars(v.data(), end, options.balanceGames);
             const bool valid = error == std::errc() && ptr == end && options.balanceGames >= 1;
             return valid ? "" : "--balance needs a number of games of 1 or more, not '" + v + "'";
         }},
        {"--jobs",
         [&](const std::string& v) -> std::string {
             const char* end = v.data() + v.size();
             const auto [ptr, error] = std::from_chars(v.data(), end, options.jobs);
             const bool valid = error == std::errc() && ptr == end && options.jobs >= 1;
             return valid ? "" : "--jobs needs a number of processes of 1 or more, not '" + v + "'";
         }},
        {"--out",
         [&](const std::string& v) -> std::string {
             options.outDir = v;
             return v.empty() ? "--out needs a folder" : "";
         }},
        {"--replay",
         [&](const std::string& v) -> std::string {
             options.replayPath = v;
             return v.empty() ? "--replay needs a file name" : "";
         }},
    };

    // One round handles one option. An option whose value is a separate argument moves `i` on by a
    // second step, so that value is not read as an option itself.
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits at the first equals sign only, so "--out=a=b" gives the option --out and the
        // value "a=b". An argument without two leading dashes is left whole.
        if (const size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            hasInlineValue = true;
        }
        // A switch with an inline value is not run: "--bot=1" falls through to the valued table,
        // is not found there and ends as an unknown option.
        if (auto flag = flags.find(argument); flag != flags.end() && !hasInlineValue) {
            flag->second();
            continue;
        }
        auto option = valued.find(argument);
        // Quotes the argument as typed, with its "=value" part, since `argument` may have been cut
        // by now.
        if (option == valued.end()) return {std::nullopt, "unknown option '" + arguments[i] + "'"};
        if (!hasInlineValue) {
            if (i + 1 >= arguments.size()) return {std::nullopt, argument + " needs a value"};
            value = arguments[++i];
        }
        // Comes before the handler, so "--data-dir --headless" is reported as a missing value
        // instead of making a folder of that name the data folder.
        if (std::string error = MisplacedValue(argument, value); !error.empty()) return {std::nullopt, error};
        if (std::string error = option->second(value); !error.empty()) return {std::nullopt, error};
    }
    // ParseSize never accepts 0, so a 0 here means the side was not given. One side alone is
    // refused, both or neither pass.
    if ((options.width == 0) != (options.height == 0))
        return {std::nullopt, "--width and --height go together"};
    if (options.headless && !options.screenshotPath.empty())
        return {std::nullopt, "--screenshot needs a window: there is nothing to see with --headless"};
    // --headless is not in this list: a replay may run without a window. "--gun-level 0" passes
    // too, since it equals the default and cannot be told from it.
    if (!options.replayPath.empty() &&
        (options.bot || options.games > 0 || !options.recordPath.empty() || options.gunLevel > 0))
        return {
            std::nullopt,
            "--replay plays what was recorded: --bot, --games, --gun-level and --record do not go with it"};
    // Below 2^63 (a double, so exact), the count rounds to a value that fits.
    if (!(options.seconds / static_cast<double>(options.frameDt) < 0x1p63)) {
        // Reached, for example, by the default 10 seconds at a frame time of 1e-18: that makes
        // 1e19 frames, above 2^63 (about 9.2e18), and llround in FrameCount could not return it.
        // At 1e-17 the count is 1e18 and passes. A quotient that overflows to infinity also fails
        // the comparison and lands here.
        char line[160];
        std::snprintf(line, sizeof line,
                      "--seconds %g at --frame-dt %g makes more frames than a run can count", options.seconds,
                      static_cast<double>(options.frameDt));
        return {std::nullopt, line};
    }
    // Returns a copy, so the result does not depend on the tables, whose references end with this
    // call.
    return {options, ""};
}

} // namespace Quillfen::App
