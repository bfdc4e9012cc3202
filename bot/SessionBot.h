#pragma once

#include "bot/BotInput.h"
#include "content/canvases/SessionScreens.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <string>

namespace Engine {
class Button;
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// The bot that plays whole sessions, through the same input a player gives:
// on the main menu it opens the high-score board, looks at it and goes back,
// then starts a game; in the game it plays with the two sticks (BotInput),
// and once the game is scored it pauses it with the corner button, looks at
// the pause panel and presses resume; on the end screen it takes restart after an odd game and the main menu
// after an even one. Buttons are pressed with the mouse: a move, a press and a release over the button's
// middle, into the frame's events, so the screens answer it as they answer a player. A press a screen did not
// take (it was still fading in) is tried again a moment later.
//
// With a number of games, the session ends after that many end screens: back
// on the menu it opens the board once more and then presses exit.
class SessionBot : public Engine::InputSource {
public:
    struct Settings {
        uint64_t seed = 1;
        float arenaHalfSize = 8.0f;
        int games = 0; // 0: plays on for ever
        // Real seconds it fights in a scored game before it lets go of the
        // sticks and lets the grunts end it; 0: it fights on.
        float giveUpSeconds = 0.0f;
    };

    using Screen = SessionScreens::Screen;

    // Real seconds it looks at a screen before it presses on: the scenes
    // come out of the dark over 3 seconds.
    static constexpr float DWELL_SECONDS = 3.5f;
    // Real seconds before a press the screen ignored is made again.
    static constexpr float RETRY_SECONDS = 1.0f;

    SessionBot(Engine::Runtime& world, const Settings& settings);

    void Poll(Engine::InputState& state, float unscaledDelta) override;

    Screen CurrentScreen() const { return _screen; }
    int EndScreensSeen() const { return _endScreens; }
    // Every game played: the next menu visit ends with the exit button.
    bool IsFinishing() const { return _settings.games > 0 && _endScreens >= _settings.games; }

private:
    void Follow(Screen screen, float unscaledDelta);
    void ActOnMenu(Engine::InputState& state);
    void ActOnBoard(Engine::InputState& state);
    void ActOnEndScreen(Engine::InputState& state);
    void ActInScoredGame(Engine::InputState& state, float unscaledDelta);
    void ActOnPause(Engine::InputState& state);
    bool CanPress() const;
    // Presses the active button of that name below `root`; false when there is none.
    bool Press(Engine::InputState& state, Engine::SceneObject& root, const char* name);

    Engine::Runtime& _world;
    Settings _settings;
    BotInput _player;
    std::string _sceneName;
    Screen _screen = Screen::Other;
    float _onScreenFor = 0.0f;
    float _sincePress = RETRY_SECONDS;
    bool _boardSeenThisVisit = false;
    bool _pausedThisGame = false;
    float _scoredFor = 0.0f;
    int _endScreens = 0;
};

} // namespace Quillfen::Content
