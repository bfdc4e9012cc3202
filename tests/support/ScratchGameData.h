#pragma once

// A saved-data folder of its own for one test: the settings store reads from
// it, the game's high-score folder starts empty and a quit asked for by an
// earlier test is taken back; the data is removed and the defaults come back
// when the test ends.

#include "core/Constants.h"
#include "highscores/HighScoreManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "screens/Application.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Testing {

struct ScratchGameData {
    std::filesystem::path folder;

    explicit ScratchGameData(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("quillfen-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(folder.string());
        Engine::SettingsStore::Reload();
        General::Application::ClearQuit();
    }
    ~ScratchGameData() {
        Engine::DataFolder::ResetForTests();
        Engine::SettingsStore::Reload();
        std::filesystem::remove_all(folder);
    }
    ScratchGameData(const ScratchGameData&) = delete;
    ScratchGameData& operator=(const ScratchGameData&) = delete;

    // Puts these results in the game's high-score file, all on one date.
    static void StoreScores(const std::vector<int>& scores) {
        General::Score::HighScoreManager store(Quillfen::Constants::DATA_PATH(),
                                               Quillfen::Constants::HIGHSCORES_FILE_NAME);
        for (int score : scores) store.AddScore("01/02/2024 10:00:00", score);
        store.SaveHighest(static_cast<int>(scores.size()));
    }
};

} // namespace Testing
