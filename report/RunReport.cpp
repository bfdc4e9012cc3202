#include "report/RunReport.h"

#include <cstdio>

namespace Quillfen::Content {

void RunReport::WriteJson(std::ostream& out) const {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.6f", gameSeconds);
    out << "{\"frames\": " << frames << ", \"game_seconds\": " << seconds
        << ", \"scene_loads\": " << sceneLoads << ", \"shots_fired\": " << shotsFired
        << ", \"gun_level_max\": " << gunLevelMax << ", \"player_hits\": " << playerHits
        << ", \"demotions\": " << demotions << ", \"deaths\": " << deaths
        << ", \"explosions\": " << explosions << ", \"slow_motions\": " << slowMotions
        << ", \"bullet_times\": " << bulletTimes << ", \"menu_visits\": " << menuVisits
        << ", \"board_opened\": " << boardOpened << ", \"end_screens\": " << endScreens
        << ", \"restarts\": " << restarts << ", \"returns_to_menu\": " << returnsToMenu
        << ", \"pauses\": " << pauses << ", \"games\": " << games
        << ", \"scored_games\": " << scoredGames << ", \"kills\": {";
    for (size_t colour = 0; colour < kills.size(); ++colour)
        out << (colour ? ", \"" : "\"") << KILL_COLOURS[colour] << "\": " << kills[colour];
    out << "}, \"spikes_broken\": " << spikesBroken << ", \"shield_raised\": " << shieldRaised
        << ", \"shield_spikes_lost\": " << shieldSpikesLost << ", \"red_explosions\": " << redExplosions
        << ", \"explosion_kills\": " << explosionKills << ", \"grunt_shots\": " << gruntShots
        << ", \"score_max\": " << scoreMax << ", \"scores_saved\": " << scoresSaved
        << ", \"gun_level_seconds\": [";
    for (size_t level = 0; level < gunLevelSeconds.size(); ++level) {
        std::snprintf(seconds, sizeof seconds, "%.3f", gunLevelSeconds[level]);
        out << (level ? ", " : "") << seconds;
    }
    out << "], \"score_final\": " << scoreFinal
        << ", \"replay_verified\": " << (replayVerified ? (*replayVerified ? "true" : "false") : "null")
        << "}\n";
}

} // namespace Quillfen::Content
