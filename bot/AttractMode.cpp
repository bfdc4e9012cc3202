/*
 * Stands between the player's input source and the game, and plays a demo when the menu has been
 * left alone long enough. Each poll reads the player first, then either counts idle time or runs
 * the demo, in which a bot fills the input state in place of the player. The phase goes from
 * Watching to Playing to Leaving, and returns to Watching only when the main menu scene loads,
 * which arrives through a subscription and not through Poll. A recorded demo, if one can be
 * played, takes the bot's place and leaves the phase at Watching.
 */
#include "bot/AttractMode.h"

#include "content/GameScene.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "game/GameScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "screens/GameUIManager.h"
#include "screens/MainMenuUIManager.h"
#include "screens/SceneNames.h"

#include <cmath>

namespace Quillfen::Content {

namespace {

using General::SceneManagement::SceneNames;
using Screen = SessionScreens::Screen;

// Key and button releases fall to the default and don't count. A pad axis must reach PAD_NOISE in
// either direction, so a stick trembling at rest doesn't hold demos off.
bool IsPlayerInput(const Engine::InputEvent& event) {
    using Type = Engine::InputEventType;
    switch (event.type) {
    case Type::KeyDown:
    case Type::PointerMove:
    case Type::PointerDown:
    case Type::PointerWheel:
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::PadButtonDown: return true;
    case Type::PadAxisMoved: return std::fabs(event.value) >= AttractMode::PAD_NOISE;
    default: return false;
    }
}

// Nobody watches a demo in a window that lost focus: it goes back to the menu
// rather than sitting paused.
bool EndsDemo(const Engine::InputEvent& event) {
    return IsPlayerInput(event) || event.type == Engine::InputEventType::FocusLost;
}

// While none of these shows, as when the game is still loading, a demo that is leaving waits and
// looks again at the next poll.
bool IsGameShowing(Screen screen) {
    return screen == Screen::Tutorial || screen == Screen::ScoredGame || screen == Screen::EndScreen;
}

} // namespace

AttractMode::AttractMode(Engine::Runtime& world, Engine::InputSource& player, uint64_t seed,
                         RecordedDemo playRecorded)
    : _world(world), _player(player), _bot(world, seed, GameScene::HALF_SIZE - 1.0f),
      _playRecorded(std::move(playRecorded)) {
    _sceneToken = world.Scenes().SceneLoaded.Subscribe(
        [this](const Engine::Scene& scene) { OnSceneLoaded(scene); }, this);
}

// The handler holds `this`, so the world must still be alive here.
AttractMode::~AttractMode() { _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken); }

bool AttractMode::HasPlayerInput(const Engine::InputEvents& events) {
    for (const Engine::InputEvent& event : events)
        if (IsPlayerInput(event)) return true;
    return false;
}

void AttractMode::Poll(Engine::InputState& state, float unscaledDelta) {
    _player.Poll(state, unscaledDelta);
    if (_phase == Phase::Watching)
        WatchMenu(HasPlayerInput(state.events), unscaledDelta);
    else
        PlayDemo(state, unscaledDelta);
}

void AttractMode::WatchMenu(bool touched, float unscaledDelta) {
    // Idle time must be unbroken: one input, or one poll on another screen, starts it again from
    // zero.
    if (touched || SessionScreens::Read(_world) != Screen::Menu) {
        _idleFor = 0.0f;
        return;
    }
    _idleFor += unscaledDelta;
    if (_idleFor >= IDLE_SECONDS) StartDemo();
}

void AttractMode::StartDemo() {
    // Idle time is reset here because the phase stays Watching; otherwise the next poll would
    // start another.
    if (_playRecorded && _playRecorded()) {
        _idleFor = 0.0f;
        ++_recordedDemosStarted;
        return;
    }
    Engine::SceneObject* object = SessionScreens::SceneRoot(_world, SessionScreens::MENU_MANAGER);
    auto* menu = object ? object->GetComponent<MainMenuUIManager>() : nullptr;
    // Idle time is kept, so an untouched menu tries again at the next poll.
    if (!menu) return;
    // Read before the game starts, to tell a key the player already had from one set during the
    // demo.
    _firstRunBeforeDemo = Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY);
    menu->OnStartGameClicked();
    _phase = Phase::Playing;
    _demoFor = 0.0f;
    ++_demosStarted;
}

void AttractMode::PlayDemo(Engine::InputState& state, float unscaledDelta) {
    const bool touched = DropDemoEnders(state);
    // Clears sticks the player may be holding; dropping events doesn't cover them.
    state.sticks[0] = {};
    state.sticks[1] = {};
    _demoFor += unscaledDelta;
    const Screen screen = SessionScreens::Read(_world);
    // Leaving sticks until the menu loads, and the bot isn't polled meanwhile.
    if (touched || screen == Screen::EndScreen || _demoFor >= LONGEST_DEMO_SECONDS) _phase = Phase::Leaving;
    if (_phase == Phase::Leaving) {
        if (IsGameShowing(screen)) LeaveDemo();
        return;
    }
    if (_world.ActiveScene().name == SceneNames::GAME) _bot.Poll(state, unscaledDelta);
}

// The game leaves the way its end screen's menu button leaves: it fades out and
// sends every grunt home. A game still coming in is left once it shows.
void AttractMode::LeaveDemo() {
    Engine::SceneObject* canvas = SessionScreens::SceneRoot(_world, SessionScreens::GAME_CANVAS);
    auto* screens = canvas ? canvas->GetComponent<GameUIManager>() : nullptr;
    // A fade under way blocks the click, so later polls don't press exit again during it.
    if (screens && !screens->InTransition()) screens->OnExitClicked();
}

void AttractMode::OnSceneLoaded(const Engine::Scene& scene) {
    // Scenes loaded outside a bot demo are the player's own and keep their scores and first run.
    if (_phase == Phase::Watching) return;
    if (scene.name == SceneNames::MAIN_MENU) {
        _phase = Phase::Watching;
        _idleFor = 0.0f;
        ForgetDemoFirstRun();
        return;
    }
    // A death in the tutorial loads the game again: that one is a demo too.
    if (scene.name == SceneNames::GAME) KeepScoreOffTheBoard();
}

void AttractMode::ForgetDemoFirstRun() {
    // Deletes the key only if it was absent before the demo and is there now.
    if (_firstRunBeforeDemo || !Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY)) return;
    Engine::SettingsStore::DeleteKey(Constants::FIRST_RUN_KEY);
    Engine::SettingsStore::Save();
}

void AttractMode::KeepScoreOffTheBoard() {
    for (Engine::SceneObject* root : _world.ActiveScene().roots)
        if (GameScoreManager* scoring =
                root->IsAlive() ? root->GetComponentInChildren<GameScoreManager>(true) : nullptr)
            scoring->SetSavesScore(false);
}

// Filters through `_kept`, preserving the order of what remains, so the game never sees the press
// that ended its demo. Three events with one KeyDown leave two, and the differing sizes give true.
bool AttractMode::DropDemoEnders(Engine::InputState& state) {
    _kept.Clear();
    for (const Engine::InputEvent& event : state.events)
        if (!EndsDemo(event)) _kept.Push(event);
    const bool dropped = _kept.Size() != state.events.Size();
    state.events.Clear();
    for (const Engine::InputEvent& event : _kept) state.events.Push(event);
    return dropped;
}

} // namespace Quillfen::Content
