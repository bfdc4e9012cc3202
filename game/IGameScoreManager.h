#pragma once

namespace Quillfen {

// What the game manager asks of scoring: points and income for kills, the
// level multipliers of bullet time and the shield, the income cut of a
// demotion, the freeze at death and the save of a scored game.
class IGameScoreManager {
public:
    virtual ~IGameScoreManager() = default;

    virtual void AddScore(float increment) = 0;
    virtual void AddPerSecondScoreMultiplier(float increment) = 0;
    virtual void AddScoreMultiplierLevelMultiplier(float increment) = 0;
    virtual void OnPlayerDemoted() = 0;
    virtual void SaveScore() = 0;
    virtual int Score() const = 0;
    virtual void SetScoreMultiplierLevel(float value) = 0;
    virtual void SetCanApplyScoreMultiplier(bool value) = 0;
};

} // namespace Quillfen
