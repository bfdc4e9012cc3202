#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace Quillfen::Content {

// What happened in one run, counted from the game's own events and state.
struct RunReport {
    // Grunt kills by colour, in the order of the colours' names.
    static constexpr std::array<const char*, 6> KILL_COLOURS = {"green", "purple", "yellow",
                                                                 "blue",  "white",  "red"};
    using Kills = std::array<int64_t, KILL_COLOURS.size()>;
    // One gun level for each of the craft's guns: 0 with one gun, 4 with all five.
    static constexpr size_t GUN_LEVELS = 5;
    using GunLevelSeconds = std::array<double, GUN_LEVELS>;
    // What dealt the hit that ended a game: a grunt's body, by its colour (in
    // the order of KILL_COLOURS), a grunt's bullet, or something the craft
    // could not name. Red blasts hurt only grunts, so they never appear here.
    static constexpr std::array<const char*, KILL_COLOURS.size() + 2> DEATH_CAUSES = {
        "green", "purple", "yellow", "blue", "white", "red", "grunt_bullet", "unknown"};
    static constexpr int GRUNT_BULLET_CAUSE = static_cast<int>(KILL_COLOURS.size());
    static constexpr int UNKNOWN_CAUSE = GRUNT_BULLET_CAUSE + 1;
    static constexpr int STILL_ALIVE = -1; // a game the run stopped before its craft died
    using DeathCauses = std::array<int64_t, DEATH_CAUSES.size()>;
    // Kills by colour in each minute of scaled time from their game scene's
    // load; the last minute takes every later kill too.
    static constexpr size_t KILL_MINUTES = 20;
    using KillsByMinute = std::array<Kills, KILL_MINUTES>;
    // One game scene the craft played: where its time went, how it ended, its score.
    struct Game {
        GunLevelSeconds gunLevelSeconds{};
        int deathCause = STILL_ALIVE;
        int64_t score = 0;
        // Scaled seconds from the scene's load to the first white grunt in the arena; -1 for none.
        double firstWhiteSeconds = -1.0;
    };

    int64_t frames = 0;
    double gameSeconds = 0.0; // scaled time: slow motion makes it run behind real time
    int64_t sceneLoads = 0;   // the first scene included
    int64_t shotsFired = 0;
    int gunLevelMax = 0; // the highest unlock level the craft reached
    // Hits that cost the craft something: a gun level or the game.
    int64_t playerHits = 0;
    int64_t demotions = 0;
    int64_t deaths = 0;
    // The craft's blasts: one for every unlock, demotion and death.
    int64_t explosions = 0;
    // Times the game slowed down outside bullet time (kills, blasts).
    int64_t slowMotions = 0;
    int64_t bulletTimes = 0;
    // The screens: main menu loads, the board fully opened, end screens shown,
    // games loaded again after their end screen, games left for the menu, and
    // games paused.
    int64_t menuVisits = 0;
    int64_t boardOpened = 0;
    int64_t endScreens = 0;
    int64_t restarts = 0;
    int64_t returnsToMenu = 0;
    int64_t pauses = 0;
    // The games: game scenes loaded (demos included), the ones that became
    // scored, kills, the spikes shot off grunts, the craft's spike shield
    // raised and the shield spikes it lost, red grunts' blasts, grunts a blast
    // killed, yellow grunts' shots, the best score and the scores written to
    // the high-score file.
    int64_t games = 0;
    int64_t scoredGames = 0;
    Kills kills{};
    int64_t spikesBroken = 0;
    int64_t shieldRaised = 0;
    int64_t shieldSpikesLost = 0;
    int64_t redExplosions = 0;
    int64_t explosionKills = 0;
    int64_t gruntShots = 0;
    int64_t scoreMax = 0;
    int64_t scoresSaved = 0;
    // Scaled seconds the living craft spent at each gun level.
    GunLevelSeconds gunLevelSeconds{};
    // The score of the run's last game when it ended (or when the run did).
    int64_t scoreFinal = 0;
    // The craft's deaths by what dealt the last hit, and the run's games in order.
    DeathCauses deathsByCause{};
    KillsByMinute killsByMinute{};
    std::vector<Game> gamesPlayed;
    // A replay's run: whether every checksum and the final score matched; none for any other run.
    std::optional<bool> replayVerified;

    // When the run's first white grunt came, in its game's scaled seconds; -1 for none.
    double FirstWhiteSeconds() const;
    // The last game's cause of death, or "null" while its craft lives.
    const char* LastDeathCause() const;

    // One JSON object on one line, keys in a fixed order and numbers in a fixed
    // format, so the same run gives the same bytes. The last game's figures
    // are at the top; with more than one game, "game_records" lists them all.
    void WriteJson(std::ostream& out) const;

private:
    static void WriteSeconds(std::ostream& out, const GunLevelSeconds& seconds);
    static const char* CauseName(int cause);
};

} // namespace Quillfen::Content
