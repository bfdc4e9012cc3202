#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::App {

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
    std::string dataDir;
    std::string assetDir;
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
};

} // namespace Quillfen::App
