#pragma once

#include "highscores/HighScoreManager.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "screens/RegionalDate.h"

#include <functional>
#include <vector>

namespace Engine {
class UiImage;
}

namespace General::Animation {
class CanvasFade;
}

namespace Quillfen {

class HighScoreUI;

// The board of the ten best results. When made it reads the high-score file
// through the high-score store (a missing or unreadable one gives no results)
// and, before its first frame, fills its rows once: rank, the short date in
// the player's regional format and score. A place without a result, and a
// result whose date reads in no writing the game knows, shows as an empty
// place with its rank, so the board always shows its ten places. A row whose
// entry has a replay (EntryReplays) offers to watch it. Its dividers
// and decorations wear the accent colour.
class HighScoreUIManager : public Engine::Component {
public:
    using HighScore = General::Score::HighScoreManager::HighScore;
    // The stored results, best first: the scene opens the store (in the game's
    // data folder, "highscores.dat"), which keeps the high-score files' code
    // with the scenes that save and show them.
    using ScoreReader = std::function<std::vector<HighScore>()>;

    struct Settings {
        // Best first; at least ten.
        std::vector<HighScoreUI*> scoreUIs;
        std::vector<Engine::UiImage*> vibedElements;
        ScoreReader readScores;
        General::RegionalDate dates;
    };

    explicit HighScoreUIManager(Settings settings);

    General::Animation::CanvasFade* CanvasFade() const { return _canvasFade; }
    bool HasScores() const;
    // Asks for the replay of the entry in row `index`, when its row offers it.
    void Watch(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillBoard();
    void FillRow(HighScoreUI& row, int index, int count);
    void OnVibeColorChanged(const Engine::Color& color);

    std::vector<HighScoreUI*> _scoreUIs;
    std::vector<Engine::UiImage*> _vibedElements;
    ScoreReader _readScores;
    General::RegionalDate _dates;
    std::vector<HighScore> _scores;
    General::Animation::CanvasFade* _canvasFade = nullptr;
};

} // namespace Quillfen
