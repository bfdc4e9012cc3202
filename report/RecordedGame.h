#pragma once

#include "content/GameBoot.h"
#include "report/RunReport.h"

#include <memory>

namespace Quillfen::Content {

class GameCounters;
class RunCounters;
class ScreenCounters;

// Holds the counters before the boot is made, so the boot can hand them its
// world before the first scene loads.
struct RunCountersSlot {
    std::unique_ptr<RunCounters> run;
    std::unique_ptr<ScreenCounters> screens;
    std::unique_ptr<GameCounters> games;
};

// A game whose run is counted from its first scene on: the boot, with the
// run report's counters listening to its world.
class RecordedGame : private RunCountersSlot, public GameBoot {
public:
    RecordedGame(Engine::Host& host, BootOptions options);
    ~RecordedGame();

    // What the run has done so far.
    RunReport Report() const;

private:
    static BootOptions Watched(BootOptions options, RunCountersSlot& slot);
};

} // namespace Quillfen::Content
