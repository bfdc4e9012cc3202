#pragma once

#include "screens/HighScoreUIManager.h"
#include "screens/SceneNames.h"

namespace Engine {
class Runtime;
}

namespace Quillfen::Content {

// The scene "MainMenu": the menu with its title, its start, high-scores,
// settings and exit buttons, the board of the ten best results and the
// settings screen, over the dark arena floor where a few dim saws turn. It
// carries the run-long scene loader, holder of abandoned objects and accent
// colour, for a run that starts here; copies met later stand down.
class MainMenuScene {
public:
    static constexpr const char* NAME = General::SceneManagement::SceneNames::MainMenu;

    static void Register(Engine::Runtime& world);
    // The board reads the game's high-score file unless given another reader.
    static void Build(Engine::Runtime& world, HighScoreUIManager::ScoreReader readScores = {});
};

} // namespace Quillfen::Content
