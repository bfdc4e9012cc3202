#pragma once

#include "content/game/RunReport.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace General::Base {
class BaseGun;
}

namespace Quillfen::Content {

// Counts a run as it plays, from the game's own events: the world's frames,
// every scene load, every shot of the craft's guns (their recoil event, raised
// once per shot). Made before the first scene so that it sees its load too.
// Counting allocates nothing.
class RunCounters {
public:
    explicit RunCounters(Engine::Runtime& world);
    ~RunCounters();
    RunCounters(const RunCounters&) = delete;
    RunCounters& operator=(const RunCounters&) = delete;

    const RunReport& Report() const { return _report; }

private:
    void OnFrameEnded();
    void OnSceneLoaded(const Engine::Scene& scene);
    void ListenToGuns(const Engine::Scene& scene);
    void StopListeningToGuns();

    Engine::Runtime& _world;
    RunReport _report;
    Engine::Event<float>::Token _frameToken = 0;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    std::vector<Engine::Ref<General::Base::BaseGun>> _guns;
    std::vector<General::Base::BaseGun*> _foundGuns;
};

} // namespace Quillfen::Content
