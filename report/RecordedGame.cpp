/*
 * Puts the report's counters between the boot and its caller: the boot's watchRun callback makes
 * all three from the world it is given, then runs the callback the caller passed in, if there was
 * one.
 */
#include "report/RecordedGame.h"

#include "report/GameCounters.h"
#include "report/RunCounters.h"
#include "report/ScreenCounters.h"

#include <utility>

namespace Quillfen::Content {

RecordedGame::RecordedGame(Engine::Host& host, BootOptions options)
    : GameBoot(host, Watched(std::move(options), *this)) {}

// The counters stop listening before anything they listen to goes.
RecordedGame::~RecordedGame() {
    games.reset();
    screens.reset();
    run.reset();
}

BootOptions RecordedGame::Watched(BootOptions options, RunCountersSlot& slot) {
    options.watchRun = [&slot, also = std::move(options.watchRun)](Engine::Runtime& world) {
        slot.run = std::make_unique<RunCounters>(world);
        slot.screens = std::make_unique<ScreenCounters>(world);
        slot.games = std::make_unique<GameCounters>(world);
        if (also) also(world);
    };
    return options;
}

RunReport RecordedGame::Report() const {
    // The counters exist only once watchRun has been called, so this must not be asked earlier.
    RunReport report = run->Report();
    screens->AddTo(report);
    games->AddTo(report);
    return report;
}

} // namespace Quillfen::Content
