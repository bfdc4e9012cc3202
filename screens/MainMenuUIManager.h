#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace General::Animation {
class CanvasFade;
}

namespace Quillfen {

class HighScoreUIManager;

// Runs the main menu: starts the accent colour, the menu music and ambience,
// fades the screen in from black, and answers the buttons with short timed
// sequences: start and exit fade to black and then load the game or quit; high
// scores swaps the menu for the board and back swaps it again. Escape or a
// gamepad's B goes back from the board. A row's watch button on the board
// asks for its replay; the menu made after it opens on the board.
//
// A press that would repeat what is already under way does nothing: once start
// or exit is chosen every button is done, and the board and the menu answer
// only once they are fully shown.
class MainMenuUIManager : public Engine::Component {
public:
    enum class MenuState : uint8_t {
        Menu,
        ToBoard,
        Board,
        ToMenu,
        Leaving,
    };

    struct Settings {
        HighScoreUIManager* highScoreUI = nullptr;
        Engine::SceneObject* highScoresButton = nullptr;
        General::Animation::CanvasFade* mainMenu = nullptr;
        // Where the keys and the gamepad start on each screen.
        Engine::Button* firstMenuButton = nullptr;
        Engine::Button* backButton = nullptr;
        float sceneFadeDuration = 3.0f;
        float canvasFadeDuration = 2.0f;
    };

    // Exposure of the black the menu fades from and to.
    static constexpr float FADE_EXPOSURE = -10.0f;

    explicit MainMenuUIManager(const Settings& settings) : _settings(settings) {}

    void OnStartGameClicked();
    void OnHighscoresClicked();
    void OnBackFromHighscoresClicked();
    // The watch button of the board's row `index`.
    void OnWatchClicked(int index);
    // The next menu to start opens on the board at once, as it was left to
    // watch a replay.
    static void OpenNextOnBoard(bool value) { _openNextOnBoard = value; }
    void OnExitGameClicked();

    MenuState State() const { return _state; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr float MAIN_TO_HIGH_SCORE_WAIT = 0.5f;
    static constexpr float HIGH_SCORE_TO_MAIN_WAIT = 1.0f;
    static constexpr float EXIT_SHARE_OF_SCENE_FADE = 0.75f;

    void StartMenuSounds();
    void FadeInScene();
    void SetEventListeners();
    bool CanLeave() const;
    void LeaveMenu();
    void PlayButtonPress();
    void Focus(Engine::Button* button);
    Engine::Routine LoadGameRoutine();
    Engine::Routine QuitRoutine();
    Engine::Routine ShowHighScoresRoutine();
    Engine::Routine ShowMenuRoutine();

    static inline bool _openNextOnBoard = false;

    void OpenOnBoard();

    Settings _settings;
    MenuState _state = MenuState::Menu;
    bool _listeningToNavigation = false;
};

} // namespace Quillfen
