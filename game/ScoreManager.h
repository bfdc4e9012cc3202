#pragma once

#include "core/Lerper.h"
#include "platform/scene/Component.h"

namespace Engine {
class TextLabel;
}

namespace General::Score {

// The running score and its label. The total jumps at once; the label counts up
// to it over a short run, always from the previous total to the new one, so an
// addition during a run starts the count again from the last total rather than
// from the number on display. The label is the text label on the same object;
// without one only the numbers are kept.
class ScoreManager : public Engine::Component {
public:
    static constexpr float DEFAULT_SCORE_LERP_DURATION = 0.5f;

    explicit ScoreManager(float scoreLerpDuration = DEFAULT_SCORE_LERP_DURATION)
        : _scoreLerpDuration(scoreLerpDuration) {}

    // Adds `value` rounded up to a whole number and counts the label up to the
    // new total. The total saturates at the limits of a 32-bit score. A value
    // that is not finite leaves the total and the label alone; the first one is logged.
    void AddScore(float value);

    int Score() const { return _score; }
    // The number the label shows now.
    int ScoreText() const { return _scoreText; }
    bool IsAnimating() const { return _isAnimating; }
    float ScoreLerpDuration() const { return _scoreLerpDuration; }

protected:
    void Awake() override;
    void Update() override;

    void SetScoreText(int value);

private:
    void OnLerpScore(float t);
    void RefuseIncrement(float value);

    float _scoreLerpDuration;
    Engine::TextLabel* _textLabel = nullptr;
    int _score = 0;
    int _scoreText = 0;
    bool _isAnimating = false;
    bool _hasRefusedAnIncrement = false;
    // Doubles, so the count ends exactly on totals beyond a float's whole numbers.
    double _scoreBeforeLerp = 0.0;
    double _scoreAfterLerp = 0.0;
    General::Animation::Lerper _scoreLerper;
};

} // namespace General::Score
