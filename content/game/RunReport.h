#pragma once

#include <cstdint>
#include <ostream>

namespace Quillfen::Content {

// What happened in one run, counted from the game's own events and state.
struct RunReport {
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

    // One JSON object on one line, keys in a fixed order and numbers in a fixed
    // format, so the same run gives the same bytes.
    void WriteJson(std::ostream& out) const;
};

} // namespace Quillfen::Content
