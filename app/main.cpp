/*
 * Turns the command line into one mode of the program and an exit status. main parses the
 * arguments, answers help and version itself and hands the rest to Run, which sets the
 * process-wide log, folder and sound switches and then starts the first mode that applies. The
 * status is 2 for a command line that does not parse, 1 for an exception caught in main, and
 * otherwise what the chosen mode returns.
 */
#include "app/BalanceRun.h"
#include "app/CommandLine.h"
#include "app/ContactSheet.h"
#include "app/HeadlessArena.h"
#include "app/ReplayRun.h"
#include "app/SoundTest.h"
#include "app/WindowedGame.h"
#include "content/AssetLocator.h"
#include "content/assets/TuningAssets.h"
#include "procedural/sound/SoundLibrary.h"
#include "core/Constants.h"
#include "highscores/ScoreBoardPrinter.h"
#include "platform/assets/AssetObject.h"
#include "platform/backend/sdl/SdlPaths.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/RunTimings.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Registered once the options are read, so it runs after the singletons made
// during the run are gone: their teardown counts as exit.
void PrintTimings() { std::fprintf(stderr, "%s\n", Engine::RunTimings::Line().c_str()); }

// The order of the checks decides between flags given together: a replay path wins over balance
// games, and both win over headless.
int Run(const Quillfen::App::Options& options) {
    Engine::Log::SetVerbose(options.verbose);
    // Static, so the address handed to DataFolder outlives this call.
    static Engine::SdlPaths preferencePath;
    Engine::DataFolder::SetPlatformPaths(&preferencePath);
    if (!options.dataDir.empty()) Engine::DataFolder::SetOverride(options.dataDir);
    if (!options.assetDir.empty()) Quillfen::Content::AssetLocator::SetOverride(options.assetDir);

    // Answered before the asset check, so the table can be printed without a tuning folder. With
    // the sound test also asked for, this step is passed over.
    if (options.printScores && !options.soundTest) {
        General::Score::ScoreBoardPrinter::Print(std::cout, Quillfen::Constants::DATA_PATH());
        return 0;
    }
    // Everything else plays with the tuning assets: a wrong folder stops it here, before anything starts.
    Quillfen::Content::TuningAssets::RequireFolder(Quillfen::Content::AssetLocator::Folder());
    if (!options.contactSheetPath.empty())
        return Quillfen::App::ContactSheet::Run(options.contactSheetPath, std::cout, std::cerr);
    // Placed before sound making is switched off, so a muted or headless sound test is not
    // affected by that switch.
    if (options.soundTest) return Quillfen::RunSoundTest(options.headless, options.mute, std::cout);
    // Muted or headless, nobody hears the game, so no sound is made.
    Quillfen::Content::SoundLibrary::SetMakesNoSound(options.mute || options.headless);
    Engine::DataFolder::PersistentPath(); // says once if nothing can be saved
    if (!options.replayPath.empty()) return Quillfen::App::RunReplay(options, std::cout, std::cerr);
    if (options.balanceGames > 0) return Quillfen::App::RunBalance(options, std::cout, std::cerr);
    if (options.headless) return Quillfen::App::RunHeadlessArena(options, std::cout, std::cerr);
    return Quillfen::App::RunWindowed(options, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    using Quillfen::App::CommandLine;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = CommandLine::Parse(arguments);
    if (!parsed.options) {
        std::cerr << "quillfen: " << parsed.error << "\n" << CommandLine::Usage() << "\n";
        return 2;
    }
    const auto& options = *parsed.options;
    // Registered ahead of help and version, so those exits print the line too. It goes to stderr
    // and stays out of what a mode writes to stdout.
    if (options.timings || options.verbose) std::atexit(PrintTimings);
    if (options.help) {
        std::cout << CommandLine::Help();
        return 0;
    }
    if (options.version) {
        std::cout << "quillfen " << QUILLFEN_VERSION << "\n";
        return 0;
    }
    // Exceptions from Run end as one line on stderr and status 1. Bad flags do not come this way:
    // the parser reports them in its result.
    try {
        return Run(options);
    } catch (const Engine::AssetError& error) {
        std::cerr << "quillfen: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "quillfen: " << error.what() << "\n";
        return 1;
    }
}
