#pragma once

#include "report/RunReport.h"

#include <cstdint>
#include <string>

namespace Quillfen::App {

// One game of a balance run, as its run report tells it.
struct BalanceGame {
    uint64_t seed = 0;
    bool played = false; // its process ended well and wrote its report
    // Scaled seconds the living craft played: the game's length.
    double seconds = 0.0;
    int64_t score = 0;
    int gunLevelMax = 0;
    Content::RunReport::GunLevelSeconds gunLevelSeconds{};
    int64_t shieldRaised = 0;
    Content::RunReport::Kills kills{};
    Content::RunReport::KillsByMinute killsByMinute{};
    // What dealt the hit that killed the craft (RunReport::DEATH_CAUSES), or
    // "still_alive" for a game stopped at the longest run.
    std::string deathCause = "still_alive";
    // When the run's first white grunt came, in scaled seconds of its game; -1 for never.
    double firstWhiteSeconds = -1.0;
    std::string replay; // the replay's file name in the output folder
};

} // namespace Quillfen::App
