#pragma once

#include <string>

namespace Quillfen {

// The game's fixed values.
//
// DATA_PATH is an accessor rather than a field: the folder it names depends on
// the saved-data folder the engine chooses (which honours --data-dir and
// QUILLFEN_DATA_DIR), so it is computed once, on the first call, after the
// command line has been read. When the engine has no folder to save into it is
// empty, so nothing tries to save at the file system's root.
class Constants {
public:
    // The saved-data folder followed by "/data"; empty when nothing can be saved.
    static const std::string& DATA_PATH();

    static constexpr const char* HIGHSCORES_FILE_NAME = "highscores.dat";
    // Size of the result buffers of the explosion overlap queries.
    static constexpr int MAX_EXPLOSION_EFFECTED = 200;
    // The aim stick fires past a deflection of 0.3.
    static constexpr float SHOOT_DEADZONE_SQUARED = 0.09f;
    static constexpr int MAX_HIGHSCORES = 10;
    static constexpr const char* FIRST_RUN_KEY = "FirstRun";
    static constexpr const char* RANK_PREFIX = "#";
};

} // namespace Quillfen
