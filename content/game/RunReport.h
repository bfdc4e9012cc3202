#pragma once

#include <cstdint>
#include <ostream>

namespace Quillfen::Content {

// What happened in one run, counted from the game's own events.
struct RunReport {
    int64_t frames = 0;
    double gameSeconds = 0.0; // scaled time: slow motion makes it run behind real time
    int64_t sceneLoads = 0;   // the first scene included
    int64_t shotsFired = 0;

    // One JSON object on one line, keys in a fixed order and numbers in a fixed
    // format, so the same run gives the same bytes.
    void WriteJson(std::ostream& out) const;
};

} // namespace Quillfen::Content
