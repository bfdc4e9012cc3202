#pragma once

#include <map>
#include <optional>
#include <string>

namespace Engine {

// The player's small key-value settings: one "key=value" line each, in
// "settings.txt" in the saved-data folder. Loaded on first use; Save writes
// the whole file crash-safe. Keys are plain words (letters, digits, '_', '.', '-').
// Reading also accepts a hand-edited file (byte order mark, CRLF line ends,
// blanks around key and value); saving always writes the plain form. A
// settings.txt that is not a regular file (a folder, a pipe) is neither read
// nor replaced, and the game says so once.
class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.txt";

    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void DeleteKey(const std::string& key);
    // False when nothing could be written (no data folder, a read-only one, or the write failed).
    static bool Save();

    // Forgets what was loaded so the next call reads the file again (tests, folder changes).
    static void Reload();

private:
    static void EnsureLoaded();
};

} // namespace Engine
