#pragma once

#include <string>

namespace Quillfen {

// The game's fixed values.
//
// DATA_PATH is an accessor rather than a field: the folder it names follows
// the saved-data folder the engine has chosen (which honours --data-dir and
// QUILLFEN_DATA_DIR) at the time of the call, so a store made after the folder
// changes uses the new one. When the engine has no folder at all it is empty,
// so nothing tries to read or save at the file system's root.
class Constants {
public:
    // The saved-data folder followed by "/data"; empty when there is no saved-data folder.
    static std::string DATA_PATH();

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
