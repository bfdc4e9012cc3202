#pragma once

#include <cstdint>

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// Which of the game's screens a world shows, read from the screens' own
// state: the main menu or its high-score board once fully shown, a game in
// its tutorial or its scored part, a game paused, the end screen once it is
// up. Fades and
// scene loads between them read as Other. Reading allocates nothing.
class SessionScreens {
public:
    enum class Screen : uint8_t {
        Other,
        Menu,
        Board,
        Tutorial,
        ScoredGame,
        Paused,
        EndScreen,
    };

    // The roots the screens are read from, as the scenes name them.
    static constexpr const char* MENU_MANAGER = "MainMenu";
    static constexpr const char* GAME_CANVAS = "GameCanvas";
    static constexpr const char* PAUSE_CANVAS = "PauseCanvas";

    static Screen Read(Engine::Runtime& world);
    // A short name for logs and file names ("menu", "board", ...).
    static const char* Name(Screen screen);

    // The first object of that name on `object` or below it, depth first.
    static Engine::SceneObject* FindBelow(Engine::SceneObject& object, const char* name);
    // A live root of the active scene of that name, or none.
    static Engine::SceneObject* SceneRoot(Engine::Runtime& world, const char* name);

private:
    static Screen ReadMenu(Engine::Runtime& world);
    static Screen ReadGame(Engine::Runtime& world);
};

} // namespace Quillfen::Content
