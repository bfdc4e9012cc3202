#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::App {

// The window sides a player may ask for, in screen units: on the command line,
// and as the size the window was left at.
constexpr int MIN_WINDOW_SIDE = 180;
constexpr int MAX_WINDOW_SIDE = 16384;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool mute = false;
    bool printScores = false;
    bool soundTest = false;
    bool verbose = false;
    double seconds = 10.0;
    bool secondsGiven = false;
    uint64_t seed = 1;
    float frameDt = 1.0f / 60.0f;
    bool frameDtGiven = false;
    std::string dataDir;
    std::string assetDir;
    bool bot = false;
    std::optional<bool> fullScreen; // none: as the player left it
    int width = 0;                  // 0: as the player left it
    int height = 0;
    bool vsync = true;
    std::string screenshotPath;
    std::string captureDir; // empty: no pictures of the screens
    std::string contactSheetPath; // empty: play; else draw the grunts into this PNG and exit
    bool stats = false;
    bool timings = false; // also printed with --verbose
    std::string reportPath; // empty: no report
    int gunLevel = 0;
    std::string scene = "MainMenu";
    int games = 0; // the bot's session ends after this many games; 0: it plays on
    double giveUpSeconds = 0.0; // real seconds the bot fights in a scored game; 0: it fights on
    std::string recordPath;     // empty: the first game's replay is kept only if it makes the board
    std::string replayPath;     // set: the run plays this replay and nothing else
    int balanceGames = 0;       // above 0: the run plays that many bot games in other processes
    int jobs = 0;               // processes at once for --balance; 0: one a core
    std::string outDir = "balance"; // where --balance writes

    // Frames a headless run plays: seconds over the frame time, to the nearest
    // whole frame. Parse accepts only options whose count fits.
    int64_t FrameCount() const { return std::llround(seconds / static_cast<double>(frameDt)); }
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

class CommandLine {
public:
    static ParseResult Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
    static std::string Help();
    // True for a flag that takes no value ("--bot"), false for one that does or none at all.
    static bool IsSwitch(const std::string& flag);
};

} // namespace Quillfen::App
