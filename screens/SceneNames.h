#pragma once

namespace General::SceneManagement {

// The game's two scenes, by the names scene loading knows them.
struct SceneNames {
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAME = "Game";
    // Earlier spellings of the same two names.
    static constexpr const char* MainMenu = MAIN_MENU;
    static constexpr const char* Game = GAME;
};

} // namespace General::SceneManagement
