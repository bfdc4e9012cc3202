#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// The player's small key-value settings: one "key=value" line each, in
// "settings.txt" in the saved-data folder. Loaded on first use; Save writes
// the whole file crash-safe. Keys are plain words (letters, digits, '_', '.', '-').
// Reading also accepts a hand-edited file (byte order mark, CRLF line ends,
// blanks around key and value); saving always writes the plain form. A
// settings.txt that is not a regular file (a folder, a pipe) is neither read
// nor replaced, and the game says so once. Nor is one larger than settings
// ever are read: every setting has its default, the game says so once, and
// the file stays as it is until the player changes a setting.
class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.txt";
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void DeleteKey(const std::string& key);
    // Whether the file had a line for `key` whose value is not a whole number
    // (such a line is dropped, so the key reads as missing).
    static bool HadUnreadableValue(const std::string& key);
    // False when nothing was written: no data folder, a read-only one, a failed
    // write, or a settings file too large to read, which only SavePlayerChoice replaces.
    static bool Save();
    // Save, for a setting the player has just changed: the one save that also
    // replaces a settings file too large to read.
    static bool SavePlayerChoice();

    // Forgets what was loaded so the next call reads the file again (tests, folder changes).
    static void Reload();

private:
    static void EnsureLoaded();
};

} // namespace Engine
