#pragma once

#include "screens/SceneNames.h"

namespace Engine {
class Runtime;
}

namespace Quillfen::Content {

// The scene "MainMenu": for now the game's title over the dark arena floor; the
// menu's buttons and the high-score board come with the screens.
class MainMenuScene {
public:
    static constexpr const char* NAME = General::SceneManagement::SceneNames::MainMenu;

    static void Register(Engine::Runtime& world);
    static void Build(Engine::Runtime& world);
};

} // namespace Quillfen::Content
