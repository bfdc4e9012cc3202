/*
 * Turns kills into points and a steady income, and stores the final total. Kill points are scaled
 * and handed to the score component, while income builds up here and is paid out by the ticker
 * from Update. Awake must run before Update or SaveScore does anything useful, because it sets the
 * ticker and opens the high-score table. The score level starts at 0, so it has to be set before
 * the first kill or that kill earns nothing.
 */
#include "game/GameScoreManager.h"

#include "core/Constants.h"
#include "game/ScoreManager.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "screens/RegionalDate.h"

#include <algorithm>
#include <utility>

namespace Quillfen {

GameScoreManager::GameScoreManager(GameScoreManagerSettings settings)
    : _settings(std::move(settings)), _scoreManager(_settings.scoreManager) {}

GameScoreManager::~GameScoreManager() = default;

void GameScoreManager::Awake() {
    if (!_scoreManager)
        Engine::Log::Warning("GameScoreManager: no ScoreManager set; the score is not counted.");
    Initialize();
}

void GameScoreManager::Initialize() {
    _ticker = General::Ticker(INCOME_PAYOUT_INTERVAL, true);
    using Access = General::Score::HighScoreManager::Access;
    const bool ownFolder = _settings.highScoreFolder.has_value();
    const std::string folder = ownFolder ? *_settings.highScoreFolder : Constants::DATA_PATH();
    // A read-only data folder still shows its table; nothing is saved into it.
    const Access access =
        ownFolder || Engine::DataFolder::IsWritable() ? Access::ReadWrite : Access::ReadOnly;
    _highScoreManager =
        std::make_unique<General::Score::HighScoreManager>(folder, Constants::HIGHSCORES_FILE_NAME, access);
}

void GameScoreManager::Update() {
    // Scaled time: slow motion slows the pay-out too.
    if (_canApplyScoreMultiplier && _ticker.Tick()) ApplyPerSecondScoreMultiplier();
}

void GameScoreManager::ApplyPerSecondScoreMultiplier() {
    // Paid straight to the component: the income was already scaled when each kill added to it,
    // and going through AddScore would scale it twice.
    if (_scoreManager) _scoreManager->AddScore(_perSecondScoreMultiplier);
}

void GameScoreManager::AddScore(float increment) {
    if (_scoreManager)
        _scoreManager->AddScore(_scoreMultiplierLevel * _scoreMultiplierLevelMultiplier * increment);
}

void GameScoreManager::AddPerSecondScoreMultiplier(float increment) {
    // The scale in force at the kill is baked in: with multiplier 1.5, level 2 and increment 1 the
    // income grows by 3 and keeps that 3 when the multiplier falls.
    _perSecondScoreMultiplier += _scoreMultiplierLevelMultiplier * _scoreMultiplierLevel * increment;
}

void GameScoreManager::OnPlayerDemoted() { _perSecondScoreMultiplier *= INCOME_KEPT_ON_DEMOTION; }

void GameScoreManager::AddScoreMultiplierLevelMultiplier(float increment) {
    _scoreMultiplierLevelMultiplier = std::max(_scoreMultiplierLevelMultiplier + increment, 1.0f);
}

void GameScoreManager::SaveScore() {
    if (!_highScoreManager || !_savesScore) return;
    const std::string date = _settings.dateText ? _settings.dateText() : General::RegionalDate().Now();
    // False also covers a result that missed the cut, so then neither the date changes nor
    // listeners hear of it.
    if (!_highScoreManager->SaveResult(date, Score(), Constants::MAX_HIGHSCORES)) return;
    _savedDate = date;
    if (OnScoreSaved.HasListeners()) OnScoreSaved.Raise(Score());
}

int GameScoreManager::Score() const { return _scoreManager ? _scoreManager->Score() : 0; }

} // namespace Quillfen
