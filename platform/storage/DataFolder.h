#pragma once

#include <string>

namespace Engine {

class Paths;

// The folder where the game keeps what it saves (high scores, settings).
//
// Chosen once: an explicit folder (the --data-dir flag) wins, then the
// QUILLFEN_DATA_DIR environment variable, then the platform's preference path
// for the game (SDL's: the XDG data home on Linux). If the folder cannot be
// created, the game still runs but reads and saves nothing; if it is there but
// takes no new files (read-only), what it holds is read and nothing is written
// to it. Either way the game says so once.
class DataFolder {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "QUILLFEN_DATA_DIR";

    // Where the platform keeps saved data when nothing overrides it (the app
    // gives SDL's preference path); without one, nothing is saved. Not owned.
    static void SetPlatformPaths(Paths* paths);
    static void SetOverride(const std::string& folder);
    // The folder set in place of the platform's; empty when none is.
    static const std::string& Override();
    // The folder, without a trailing separator; empty when there is none.
    static const std::string& PersistentPath();
    // False when there is no folder or it takes no new files: then nothing is written to it.
    static bool IsWritable();
    // Forgets the chosen folder, so the next call chooses again (tests).
    static void ResetForTests();
};

} // namespace Engine
