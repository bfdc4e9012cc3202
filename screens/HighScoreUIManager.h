#pragma once

#include "highscores/HighScoreManager.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "screens/RegionalDate.h"

#include <memory>
#include <optional>
#include <string>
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
// (a missing or unreadable one gives no results) and, before its first frame,
// fills its rows once: rank, the short date in the player's regional format
// and score; rows without a result, and results whose date does not read under
// the regional settings, are hidden. Its dividers and decorations wear the
// accent colour.
class HighScoreUIManager : public Engine::Component {
public:
    struct Settings {
        // Best first; at least ten.
        std::vector<HighScoreUI*> scoreUIs;
        std::vector<Engine::UiImage*> vibedElements;
        // Where the file is; none for the game's data folder.
        std::optional<std::string> directory;
        General::RegionalDate dates;
    };

    explicit HighScoreUIManager(Settings settings);
    ~HighScoreUIManager() override;

    General::Animation::CanvasFade* CanvasFade() const { return _canvasFade; }
    bool HasScores() const;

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
    std::optional<std::string> _directory;
    General::RegionalDate _dates;
    std::unique_ptr<General::Score::HighScoreManager> _scoreManager;
    General::Animation::CanvasFade* _canvasFade = nullptr;
};

} // namespace Quillfen
