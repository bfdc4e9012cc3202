/*
 * Counts screens by their changes: each frame's end compares the screen read from the world with
 * the last one, and each scene load compares the new scene's name with the one before.
 */
#include "report/ScreenCounters.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "screens/SceneNames.h"

namespace Quillfen::Content {

using General::SceneManagement::SceneNames;
using Screen = SessionScreens::Screen;

ScreenCounters::ScreenCounters(Engine::Runtime& world) : _world(world) {
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); }, this);
    _sceneToken = world.Scenes().SceneLoaded.Subscribe(
        [this](const Engine::Scene& scene) { OnSceneLoaded(scene); }, this);
}

ScreenCounters::~ScreenCounters() {
    _world.FrameEnded.Unsubscribe(_frameToken);
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
}

void ScreenCounters::OnFrameEnded() {
    const Screen screen = SessionScreens::Read(_world);
    // A screen that stays up for many frames is counted on its first only.
    if (screen == _lastScreen) return;
    if (screen == Screen::Board) ++_boardOpened;
    if (screen == Screen::Paused) ++_pauses;
    if (screen == Screen::EndScreen) {
        ++_endScreens;
        _endScreenShown = true;
    }
    _lastScreen = screen;
}

void ScreenCounters::OnSceneLoaded(const Engine::Scene& scene) {
    const bool toMenu = scene.name == SceneNames::MAIN_MENU;
    if (toMenu) ++_menuVisits;
    // A restart needs an end screen shown in the game just left; a return to the menu counts
    // either way.
    if (_lastScene == SceneNames::GAME) {
        if (toMenu) ++_returnsToMenu;
        if (scene.name == SceneNames::GAME && _endScreenShown) ++_restarts;
    }
    _lastScene = scene.name;
    // Reset only after the restart test above has read it. With the screen back to Other, one that
    // is up at the new scene's first frame end counts afresh.
    _endScreenShown = false;
    _lastScreen = Screen::Other;
}

void ScreenCounters::AddTo(RunReport& report) const {
    report.menuVisits = _menuVisits;
    report.boardOpened = _boardOpened;
    report.endScreens = _endScreens;
    report.restarts = _restarts;
    report.returnsToMenu = _returnsToMenu;
    report.pauses = _pauses;
}

} // namespace Quillfen::Content
