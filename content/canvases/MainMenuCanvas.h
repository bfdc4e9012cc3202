#pragma once

#include "screens/HighScoreUIManager.h"

namespace Engine {
class Runtime;
}

namespace Quillfen {
class MainMenuUIManager;
}

namespace Quillfen::Content {

// The main menu's interface: the title and the start, high-scores, settings
// and exit buttons in one fading block, the board of the ten best results in
// another (hidden at first), the settings screen (hidden too), and the
// manager that runs them. Its objects start once
// it is built. The board reads the game's high-score file unless given
// another reader.
class MainMenuCanvas {
public:
    static MainMenuUIManager* Build(Engine::Runtime& world, HighScoreUIManager::ScoreReader readScores = {});
};

} // namespace Quillfen::Content
