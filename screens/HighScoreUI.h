#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class TextLabel;
class UiImage;
} // namespace Engine

namespace Quillfen {

// One row of the high-score board: rank, date and score, between dividers
// that wear the accent colour. A row without a result keeps its rank and
// shows dashes, dimmed, so the board reads as ten places to fill.
class HighScoreUI : public Engine::Component {
public:
    // What an empty row shows for its date and score.
    static constexpr const char* EMPTY_TEXT = "\u2014";

    struct Parts {
        Engine::TextLabel* rank = nullptr;
        Engine::TextLabel* date = nullptr;
        Engine::TextLabel* score = nullptr;
        std::vector<Engine::UiImage*> dividers;
        // Plays the entry's replay; shown only while there is one.
        Engine::Button* watch = nullptr;
        // The labels' colour while the row is empty.
        Engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1.0f};
    };

    explicit HighScoreUI(Parts parts);

    // "#" and the rank.
    void SetRank(int rank);
    void SetDate(std::string_view date);
    void SetScore(int score);
    // A place without a result: its rank, dashes, the empty colour. A date
    // or a score set afterwards fills it again.
    void ShowEmpty(int rank);
    bool IsEmpty() const { return _empty; }
    void SetDividerColor(const Engine::Color& color);
    // Shows the row's watch button, when it has one.
    void SetWatchable(bool value);
    bool IsWatchable() const { return _watchable; }
    Engine::Button* WatchButton() const { return _watch; }
    // Shows or hides the row.
    void SetIsActive(bool value);

private:
    void SetEmpty(bool empty);

    Engine::TextLabel* _rank;
    Engine::TextLabel* _date;
    Engine::TextLabel* _score;
    std::vector<Engine::UiImage*> _dividers;
    Engine::Button* _watch;
    Engine::Color _emptyColor;
    // The labels' own colours (rank, date, score), for a filled row.
    Engine::Color _filledColors[3];
    bool _empty = false;
    bool _watchable = false;
};

} // namespace Quillfen
