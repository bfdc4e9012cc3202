#pragma once

// A saved-data folder of its own for one test, with the settings store and
// the game's settings read from it (so every setting starts at its default),
// and both put back to defaults when the test ends.

#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "screens/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Testing {

struct ScratchSettings {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillfen-game-settings-" + std::to_string(::getpid()));

    ScratchSettings() {
        std::filesystem::remove_all(folder);
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(folder.string());
        Engine::SettingsStore::Reload();
        Quillfen::GameSettings::Load();
    }
    ~ScratchSettings() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        Engine::SettingsStore::Reload();
        Quillfen::GameSettings::Load(); // an empty folder: every setting and hook back at its default
        std::filesystem::remove_all(folder, ignored);
        Engine::DataFolder::ResetForTests();
    }

    std::filesystem::path File() const { return folder / Engine::SettingsStore::FILE_NAME; }
    // Replaces the settings file, as a player or a crash would leave it, and reads it as a new run does.
    void StartWithFile(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(File(), std::ios::binary) << text;
        Restart();
    }
    void Restart() {
        Engine::SettingsStore::Reload();
        Quillfen::GameSettings::Load();
    }
    std::string FileText() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace Testing
