/*
 * Keeps the total as a whole number and animates the label towards it. AddScore settles the new
 * total at once and starts the lerper; Update drives the lerper, whose callback writes the
 * in-between numbers to the label.
 */
#include "game/ScoreManager.h"

#include "platform/log/Log.h"
#include "platform/math/MathOps.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace General::Score {

namespace {

// Rounds up and keeps the result a valid 32-bit score.
int CeilToScore(double value) {
    const double rounded = std::ceil(value);
    // Checked before the cast, as converting an out-of-range double to int is undefined.
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

} // namespace

void ScoreManager::Awake() {
    _textLabel = GetComponent<Engine::TextLabel>();
    SetScoreText(_score);
}

void ScoreManager::AddScore(float value) {
    // NaN fails both range checks in CeilToScore and would reach its cast.
    if (!std::isfinite(value)) {
        RefuseIncrement(value);
        return;
    }
    _isAnimating = true;
    _scoreBeforeLerp = _score;
    // The unrounded sum is the label's target: 10 plus 2.5 aims at 12.5, shows 12 halfway (11.25
    // rounded up) and ends on 13, equal to the total. The next addition starts from 13.
    _scoreAfterLerp = static_cast<double>(_score) + static_cast<double>(value);
    _score = CeilToScore(_scoreAfterLerp);
    _scoreLerper.LerpFor(
        _scoreLerpDuration, [this](float t) { OnLerpScore(t); }, 0.0f);
}

// A broken score rule must not cost the player the points already won.
void ScoreManager::RefuseIncrement(float value) {
    if (_hasRefusedAnIncrement) return;
    _hasRefusedAnIncrement = true;
    const char* shown = std::isnan(value) ? "NaN" : value > 0.0f ? "+infinity" : "-infinity";
    Engine::Log::Warning(std::string("Score: an increment of ") + shown +
                         " is not a number of points; the total stays as it is (said once).");
}

void ScoreManager::Update() {
    if (_isAnimating && _scoreLerper.OnUpdate()) _isAnimating = false;
}

void ScoreManager::OnLerpScore(float t) {
    const double fraction = Engine::Clamp01(t);
    SetScoreText(CeilToScore(_scoreBeforeLerp + (_scoreAfterLerp - _scoreBeforeLerp) * fraction));
}

void ScoreManager::SetScoreText(int value) {
    _scoreText = value;
    if (!_textLabel) return;
    // Room for the longest int, 11 characters with its sign; to_chars adds no terminator.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    _textLabel->SetText(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

} // namespace General::Score
