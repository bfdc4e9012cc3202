/*
 * Writes the report as JSON by hand, piece by piece, to the stream it is given. Doubles go through
 * snprintf into a small buffer first, so their decimals do not depend on the stream's precision,
 * while counts are streamed directly. Causes of death are kept as indices into DEATH_CAUSES and
 * become names only here.
 */
#include "report/RunReport.h"

#include <cstdio>
#include <string_view>

namespace Quillfen::Content {

// STILL_ALIVE (-1) and any other index outside the table give "null"; 6 gives "grunt_bullet".
const char* RunReport::CauseName(int cause) {
    if (cause < 0 || cause >= static_cast<int>(DEATH_CAUSES.size())) return "null";
    return DEATH_CAUSES[static_cast<size_t>(cause)];
}

const char* RunReport::LastDeathCause() const {
    return gamesPlayed.empty() ? "null" : CauseName(gamesPlayed.back().deathCause);
}

// Takes the first game in play order that has a time, not the smallest: -1, 12.5, 3 gives 12.5.
double RunReport::FirstWhiteSeconds() const {
    for (const Game& game : gamesPlayed)
        if (game.firstWhiteSeconds >= 0.0) return game.firstWhiteSeconds;
    return -1.0;
}

void RunReport::WriteSeconds(std::ostream& out, const GunLevelSeconds& seconds) {
    char text[64];
    out << "[";
    for (size_t level = 0; level < seconds.size(); ++level) {
        std::snprintf(text, sizeof text, "%.3f", seconds[level]);
        // The separator goes before each entry but the first, so none trails.
        out << (level ? ", " : "") << text;
    }
    out << "]";
}

namespace {

void WriteCause(std::ostream& out, const char* cause) {
    // Compared as text, since equal literals need not share an address. JSON's null stands bare
    // while names are quoted, and the names in DEATH_CAUSES need no escaping.
    if (std::string_view(cause) == "null")
        out << "null";
    else
        out << "\"" << cause << "\"";
}

} // namespace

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
        << ", \"gun_level_seconds\": ";
    WriteSeconds(out, gunLevelSeconds);
    out << ", \"score_final\": " << scoreFinal << ", \"death_cause\": ";
    WriteCause(out, LastDeathCause());
    out << ", \"deaths_by_cause\": {";
    for (size_t cause = 0; cause < deathsByCause.size(); ++cause)
        out << (cause ? ", \"" : "\"") << DEATH_CAUSES[cause] << "\": " << deathsByCause[cause];
    out << "}";
    out << ", \"kills_by_minute\": {";
    // The counts are stored by minute and then colour but written the other way round: each colour
    // gets a list of all KILL_MINUTES entries, zeros included.
    for (size_t colour = 0; colour < kills.size(); ++colour) {
        out << (colour ? ", \"" : "\"") << KILL_COLOURS[colour] << "\": [";
        for (size_t minute = 0; minute < killsByMinute.size(); ++minute)
            out << (minute ? ", " : "") << killsByMinute[minute][colour];
        out << "]";
    }
    out << "}";
    // The buffer is used again from here on, so each figure must be streamed before the next is
    // formatted. This one comes from the run's first game with a white grunt, unlike death_cause
    // above, which is the last game's.
    std::snprintf(seconds, sizeof seconds, "%.3f", FirstWhiteSeconds());
    out << ", \"first_white_seconds\": " << seconds;
    if (gamesPlayed.size() > 1) {
        out << ", \"game_records\": [";
        for (size_t index = 0; index < gamesPlayed.size(); ++index) {
            const Game& game = gamesPlayed[index];
            out << (index ? ", " : "") << "{\"gun_level_seconds\": ";
            WriteSeconds(out, game.gunLevelSeconds);
            out << ", \"death_cause\": ";
            WriteCause(out, CauseName(game.deathCause));
            std::snprintf(seconds, sizeof seconds, "%.3f", game.firstWhiteSeconds);
            out << ", \"score\": " << game.score << ", \"first_white_seconds\": " << seconds << "}";
        }
        out << "]";
    }
    // The outer test asks whether there is a value, the inner one what it is; an empty optional
    // must not be dereferenced.
    out << ", \"replay_verified\": " << (replayVerified ? (*replayVerified ? "true" : "false") : "null")
        << "}\n";
}

} // namespace Quillfen::Content
