#pragma once

#include "content/canvases/SessionScreens.h"
#include "platform/events/Event.h"
#include "report/RunReport.h"

#include <string>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace Quillfen::Content {

// Counts a run's screens: every load of the main menu, the board and the end
// screen each time they come fully up, every pause, and where a game that showed its end
// screen leads (the game again: a restart; the menu: a return). It reads the
// screens at the end of every frame, allocating nothing, and is made before
// the first scene so that it sees its load too.
class ScreenCounters {
public:
    explicit ScreenCounters(Engine::Runtime& world);
    ~ScreenCounters();
    ScreenCounters(const ScreenCounters&) = delete;
    ScreenCounters& operator=(const ScreenCounters&) = delete;

    // Writes its counts into `report`.
    void AddTo(RunReport& report) const;

private:
    void OnFrameEnded();
    void OnSceneLoaded(const Engine::Scene& scene);

    Engine::Runtime& _world;
    Engine::Event<float>::Token _frameToken = 0;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    SessionScreens::Screen _lastScreen = SessionScreens::Screen::Other;
    std::string _lastScene;
    bool _endScreenShown = false;
    int64_t _menuVisits = 0;
    int64_t _boardOpened = 0;
    int64_t _endScreens = 0;
    int64_t _restarts = 0;
    int64_t _returnsToMenu = 0;
    int64_t _pauses = 0;
};

} // namespace Quillfen::Content
