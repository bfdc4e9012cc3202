#pragma once

#include "core/Ticker.h"
#include "game/IGameScoreManager.h"
#include "highscores/HighScoreManager.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace General::Score {
class ScoreManager;
}

namespace Quillfen {

struct GameScoreManagerSettings {
    // Components: the score label. None: nothing is counted.
    General::Score::ScoreManager* scoreManager = nullptr;
    // The folder of the high-score file; none: the game's data folder, only read when it takes no new files.
    std::optional<std::string> highScoreFolder;
    // The date a saved result carries; none: now, as the player's region writes it.
    std::function<std::string()> dateText;
};

// The scoring rules of one game. A kill pays its points at once and raises a
// per-second income, both scaled by the difficulty's score level and by a level
// multiplier that bullet time and the spike shield raise; a demotion or death
// cuts the income to a quarter. At the end of a scored game the result goes to
// the table of the best ten.
class GameScoreManager : public Engine::Component, public IGameScoreManager {
public:
    static constexpr float INCOME_PAYOUT_INTERVAL = 1.0f;
    static constexpr float INCOME_KEPT_ON_DEMOTION = 0.25f;

    explicit GameScoreManager(GameScoreManagerSettings settings = {});
    ~GameScoreManager() override;

    // Points for a kill.
    void AddScore(float increment) override;
    // More income for a kill.
    void AddPerSecondScoreMultiplier(float increment) override;
    // Never takes the level multiplier below 1.
    void AddScoreMultiplierLevelMultiplier(float increment) override;
    void OnPlayerDemoted() override;
    // Adds the total with today's date to the table and writes the best ten,
    // unless the game is one whose result is not kept (a demo).
    void SaveScore() override;
    // The date the last saved result went into the table with; empty before one.
    const std::string& SavedDate() const { return _savedDate; }
    bool SavesScore() const { return _savesScore; }
    void SetSavesScore(bool value) { _savesScore = value; }

    int Score() const override;
    float ScoreMultiplierLevel() const { return _scoreMultiplierLevel; }
    void SetScoreMultiplierLevel(float value) override { _scoreMultiplierLevel = value; }
    bool CanApplyScoreMultiplier() const { return _canApplyScoreMultiplier; }
    // While false no income is paid and the pay-out clock stands still.
    void SetCanApplyScoreMultiplier(bool value) override { _canApplyScoreMultiplier = value; }
    float ScoreMultiplierLevelMultiplier() const { return _scoreMultiplierLevelMultiplier; }
    // The points paid every second.
    float PerSecondScoreMultiplier() const { return _perSecondScoreMultiplier; }
    // The table of best results, as loaded when this was created; none before that.
    const General::Score::HighScoreManager* HighScores() const { return _highScoreManager.get(); }

    // Raised with the score once it is safely in the high-score file (not for
    // one below the best ten stored).
    Engine::Event<int> OnScoreSaved;

protected:
    void Awake() override;
    void Update() override;

private:
    void Initialize();
    void ApplyPerSecondScoreMultiplier();

    GameScoreManagerSettings _settings;
    General::Score::ScoreManager* _scoreManager;
    std::unique_ptr<General::Score::HighScoreManager> _highScoreManager;
    General::Ticker _ticker;
    float _perSecondScoreMultiplier = 0.0f;
    float _scoreMultiplierLevel = 0.0f;
    float _scoreMultiplierLevelMultiplier = 1.0f;
    bool _canApplyScoreMultiplier = true;
    bool _savesScore = true;
    std::string _savedDate;
};

} // namespace Quillfen
