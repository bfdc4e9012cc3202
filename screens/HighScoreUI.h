#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
class UiImage;
} // namespace Engine

namespace Quillfen {

// One row of the high-score board: rank, date and score, between dividers
// that wear the accent colour.
class HighScoreUI : public Engine::Component {
public:
    struct Parts {
        Engine::TextLabel* rank = nullptr;
        Engine::TextLabel* date = nullptr;
        Engine::TextLabel* score = nullptr;
        std::vector<Engine::UiImage*> dividers;
    };

    explicit HighScoreUI(Parts parts)
        : _rank(parts.rank), _date(parts.date), _score(parts.score), _dividers(std::move(parts.dividers)) {}

    // "#" and the rank.
    void SetRank(int rank);
    void SetDate(std::string_view date);
    void SetScore(int score);
    void SetDividerColor(const Engine::Color& color);
    // Shows or hides the row.
    void SetIsActive(bool value);

private:
    Engine::TextLabel* _rank;
    Engine::TextLabel* _date;
    Engine::TextLabel* _score;
    std::vector<Engine::UiImage*> _dividers;
};

} // namespace Quillfen
