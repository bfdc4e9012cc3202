#include "content/game/RunReport.h"

#include <cstdio>

namespace Quillfen::Content {

void RunReport::WriteJson(std::ostream& out) const {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.6f", gameSeconds);
    out << "{\"frames\": " << frames << ", \"game_seconds\": " << seconds
        << ", \"scene_loads\": " << sceneLoads << ", \"shots_fired\": " << shotsFired << "}\n";
}

} // namespace Quillfen::Content
