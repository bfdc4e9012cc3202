#pragma once

namespace General::SceneManagement {

// The game's two scenes, by the names scene loading knows them.
struct SceneNames {
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* Game = "Game";
};

} // namespace General::SceneManagement
