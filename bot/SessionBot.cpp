/*
 * Plays whole sessions by turning the screen now showing into stick positions and mouse clicks.
 * Each Poll reads the screen, lets Follow update the timers and flags, clears both sticks and then
 * runs the one action for that screen. The actions share those flags and the end screen count,
 * which decide what is pressed next. The flags change when a screen appears, not when its button
 * is clicked, so an ignored click is made again.
 */
#include "bot/SessionBot.h"

#include "platform/input/InputEvent.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

#include <algorithm>

namespace Quillfen::Content {

namespace {

using Finder = SessionScreens;

// The middle of a button in the window's screen coordinates (y down).
Engine::Vector2 ScreenCentre(Engine::Runtime& world, Engine::RectLayout& layout,
                             const Engine::Canvas& canvas) {
    // The scale factor turns canvas units into canvas pixels, and the ratio of the two sizes turns
    // those into window coordinates; y is flipped because the canvas counts it upwards. With a
    // 1920 by 1080 canvas, scale 1.5 and a 1280 by 720 window, (640, 100) ends at (640, 620).
    const Engine::Vector2 inCanvas = layout.Rect().Center();
    const Engine::Vector2 pixels = canvas.PixelSize();
    const float scale = canvas.ScaleFactor();
    const Engine::Screen& screen = world.GetScreen();
    const float x = inCanvas.x * scale * static_cast<float>(screen.width) / pixels.x;
    const float y = (pixels.y - inCanvas.y * scale) * static_cast<float>(screen.height) / pixels.y;
    return {x, y};
}

void Click(Engine::InputState& state, Engine::Vector2 at) {
    Engine::InputEvent event;
    event.position = at;
    event.type = Engine::InputEventType::PointerMove;
    state.events.Push(event);
    event.button = 1;
    event.type = Engine::InputEventType::PointerDown;
    state.events.Push(event);
    event.type = Engine::InputEventType::PointerUp;
    state.events.Push(event);
    state.pointer = at;
}

} // namespace

SessionBot::SessionBot(Engine::Runtime& world, const Settings& settings)
    : _world(world), _settings(settings), _player(world, settings.seed, settings.arenaHalfSize) {}

void SessionBot::Follow(Screen screen, float unscaledDelta) {
    const std::string& scene = _world.ActiveScene().name;
    if (scene != _sceneName) {
        _sceneName = scene;
        _boardSeenThisVisit = false;
        _pausedThisGame = false;
        _scoredFor = 0.0f;
    }
    _sincePress += unscaledDelta;
    if (screen == _screen) {
        _onScreenFor += unscaledDelta;
        return;
    }
    _screen = screen;
    _onScreenFor = 0.0f;
    // A new screen owes no retry wait, so its first press waits for the dwell time alone.
    _sincePress = RETRY_SECONDS;
    if (screen == Screen::Board) _boardSeenThisVisit = true;
    if (screen == Screen::Paused) _pausedThisGame = true;
    if (screen == Screen::EndScreen) {
        ++_endScreens;
        // A restart is the same scene again.
        _pausedThisGame = false;
        _scoredFor = 0.0f;
    }
}

// Both waits must be over: a click ignored 3.5 seconds into a screen is repeated at about 4.5.
bool SessionBot::CanPress() const { return _onScreenFor >= DWELL_SECONDS && _sincePress >= RETRY_SECONDS; }

bool SessionBot::Press(Engine::InputState& state, Engine::SceneObject& root, const char* name) {
    Engine::SceneObject* object = Finder::FindBelow(root, name);
    auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    auto* layout = object ? object->GetComponent<Engine::RectLayout>() : nullptr;
    const auto* canvas = object ? object->GetComponentInParent<Engine::Canvas>() : nullptr;
    // A failed press adds no events and leaves the retry timer alone, so the caller can try
    // another root or button in the same frame.
    if (!button || !layout || !canvas || !object->ActiveInHierarchy()) return false;
    Click(state, ScreenCentre(_world, *layout, *canvas));
    _sincePress = 0.0f;
    return true;
}

void SessionBot::ActOnMenu(Engine::InputState& state) {
    if (!CanPress()) return;
    for (Engine::SceneObject* root : _world.ActiveScene().roots) {
        if (!root->IsAlive() || !Finder::FindBelow(*root, "Start")) continue;
        // Without a usable HighScores button this press fails and the visit goes straight on to
        // Start or Exit.
        if (!_boardSeenThisVisit && Press(state, *root, "HighScores")) return;
        Press(state, *root, IsFinishing() ? "Exit" : "Start");
        return;
    }
}

void SessionBot::ActOnBoard(Engine::InputState& state) {
    if (!CanPress()) return;
    for (Engine::SceneObject* root : _world.ActiveScene().roots)
        if (root->IsAlive() && Press(state, *root, "Back")) return;
}

void SessionBot::ActOnEndScreen(Engine::InputState& state) {
    if (!CanPress()) return;
    Engine::SceneObject* canvas = Finder::SceneRoot(_world, Finder::GAME_CANVAS);
    if (!canvas) return;
    // Follow has already counted this end screen. With three games the bot restarts after the
    // first and takes the menu after the second, and after the third too because the session is
    // then finishing.
    const bool restart = _endScreens % 2 == 1 && !IsFinishing();
    Press(state, *canvas, restart ? "Restart" : "MainMenu");
}

void SessionBot::ActInScoredGame(Engine::InputState& state, float unscaledDelta) {
    _scoredFor += unscaledDelta;
    const bool givenUp = _settings.giveUpSeconds > 0.0f && _scoredFor >= _settings.giveUpSeconds;
    // After giving up, the sticks stay at the zero Poll gave them. The player bot also writes the
    // pointer, so it must run before the pause click, which moves the pointer to the button.
    if (!givenUp) _player.Poll(state, unscaledDelta);
    if (_pausedThisGame || !CanPress()) return;
    if (Engine::SceneObject* canvas = Finder::SceneRoot(_world, Finder::PAUSE_CANVAS))
        Press(state, *canvas, "PauseButton");
}

void SessionBot::ActOnPause(Engine::InputState& state) {
    if (!CanPress()) return;
    if (Engine::SceneObject* canvas = Finder::SceneRoot(_world, Finder::PAUSE_CANVAS))
        Press(state, *canvas, "Resume");
}

void SessionBot::Poll(Engine::InputState& state, float unscaledDelta) {
    Follow(SessionScreens::Read(_world), unscaledDelta);
    state.sticks[0] = {};
    state.sticks[1] = {};
    switch (_screen) {
    case Screen::Menu: ActOnMenu(state); break;
    case Screen::Board: ActOnBoard(state); break;
    case Screen::Tutorial: _player.Poll(state, unscaledDelta); break;
    case Screen::ScoredGame: ActInScoredGame(state, unscaledDelta); break;
    case Screen::Paused: ActOnPause(state); break;
    case Screen::EndScreen: ActOnEndScreen(state); break;
    case Screen::Other: break;
    }
}

} // namespace Quillfen::Content
