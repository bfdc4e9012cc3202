#include "highscores/HighScoreManager.h"

#include "highscores/FileManagement.h"

#include <algorithm>
#include <filesystem>

namespace General::Score {

HighScoreManager::HighScoreManager(std::string directoryPath, std::string fileName)
    : _directoryPath(std::move(directoryPath)), _fileName(std::move(fileName)) {
    LoadScores();
}

void HighScoreManager::LoadScores() {
    std::optional<HighScoreList> loaded =
        FileManagement::LoadObject(FileManagement::JoinPath(_directoryPath, _fileName));
    _scoreList = loaded ? std::move(*loaded) : HighScoreList{};
}

void HighScoreManager::AddScore(std::string date, int32_t score) {
    _scoreList.Scores.emplace_back(std::move(date), score);
}

void HighScoreManager::SortScores() {
    std::stable_sort(_scoreList.Scores.begin(), _scoreList.Scores.end(),
                     [](const HighScore& a, const HighScore& b) { return a.Score > b.Score; });
}

void HighScoreManager::SaveHighest(int count) {
    if (count <= 0) return;
    SortScores();
    if (_scoreList.Scores.size() > static_cast<size_t>(count))
        _scoreList.Scores.resize(static_cast<size_t>(count));
    FileManagement::SaveObject(_scoreList, _directoryPath, _fileName);
}

} // namespace General::Score
