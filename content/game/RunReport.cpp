/*
 * Writes a run's counters to a stream as a single line of JSON.
 */
#include "content/game/RunReport.h"

#include <cstdio>

namespace Quillfen::Content {

void RunReport::WriteJson(std::ostream& out) const {
    char seconds[64];
    // Six decimals at all times, so 12.5 comes out as 12.500000. Streaming the double directly
    // would follow whatever precision the stream happens to be set to, and the text could differ
    // between callers.
    std::snprintf(seconds, sizeof seconds, "%.6f", gameSeconds);
    out << "{\"frames\": " << frames << ", \"game_seconds\": " << seconds
        << ", \"scene_loads\": " << sceneLoads << ", \"shots_fired\": " << shotsFired
        << ", \"gun_level_max\": " << gunLevelMax << ", \"player_hits\": " << playerHits
        << ", \"demotions\": " << demotions << ", \"deaths\": " << deaths
        << ", \"explosions\": " << explosions << ", \"slow_motions\": " << slowMotions
        << ", \"bullet_times\": " << bulletTimes << ", \"menu_visits\": " << menuVisits
        << ", \"board_opened\": " << boardOpened << ", \"end_screens\": " << endScreens
        << ", \"restarts\": " << restarts << ", \"returns_to_menu\": " << returnsToMenu
        << ", \"pauses\": " << pauses << "}\n";
}

} // namespace Quillfen::Content
