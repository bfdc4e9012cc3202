#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "report/RunReport.h"

#include <vector>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace General::Base {
class BaseGun;
}

namespace Quillfen {
class CharacterShooter;
}

namespace Quillfen::Content {

// Counts a run as it plays. From the game's events: the world's frames, every
// scene load, every shot of the craft's guns (their recoil event, raised once a
// shot), every hit that reaches the living craft and every blast it sets off.
// From what the game shows at the end of each frame: the craft's unlock level
// going down while alive (a demotion), the game manager's player dying (a
// death) and its bullet time starting, the time scale dropping outside
// bullet time (a slow motion), and the scaled time the living craft spends
// at each gun level. Made before the first scene so that it sees its
// load too. Counting allocates nothing.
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
    void ListenToCraft(const Engine::Scene& scene);
    void StopListeningToCraft();
    void CountLevelChanges(bool alive);
    void CountGameFlow();

    Engine::Runtime& _world;
    RunReport _report;
    Engine::Event<float>::Token _frameToken = 0;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    std::vector<Engine::Ref<General::Base::BaseGun>> _guns;
    std::vector<General::Base::BaseGun*> _foundGuns;
    Engine::Ref<CharacterShooter> _shooter;
    int _lastLevel = 0;
    bool _wasAlive = true;
    bool _wasInBulletTime = false;
    bool _wasSlowed = false;
};

} // namespace Quillfen::Content
