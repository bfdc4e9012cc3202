#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "report/RunReport.h"

#include <vector>

namespace Engine {
class Runtime;
struct Scene;
class SceneObject;
} // namespace Engine

namespace ObjectPooling {
class ObjectPool;
}

namespace Quillfen {
class BaseSawGruntBody;
class CharacterShooter;
class CharacterSpike;
class CharacterSpikeManager;
class GameManager;
class GameScoreManager;
} // namespace Quillfen

namespace Quillfen::Content {

// Counts what happens in the games of a run: every game scene loaded, the
// games that became scored, every grunt killed (by colour, and whether a blast
// did it), the spikes shot off grunts, red blasts, yellow shots, the spike
// shield raised and the spikes it lost, the best score and the scores saved.
// It listens to the pooled grunts once, when their pool is first made (the pool
// outlives scenes), and to the craft, the shield and the scoring of each game
// scene; at the end of a frame it reads the shield's state and the score.
// Each game scene is also kept as a game of its own: the scaled seconds its
// living craft spent at each gun level, its score, and what dealt the hit that
// killed the craft (the touching grunt's colour, or a grunt's bullet).
// Counting allocates nothing but a game's record when its scene loads.
class GameCounters {
public:
    explicit GameCounters(Engine::Runtime& world);
    ~GameCounters();
    GameCounters(const GameCounters&) = delete;
    GameCounters& operator=(const GameCounters&) = delete;

    // Writes its counts into `report`.
    void AddTo(RunReport& report) const;

private:
    void OnFrameEnded();
    void OnSceneLoaded(const Engine::Scene& scene);
    void ListenToGrunts();
    void ListenToGrunt(Engine::SceneObject& grunt, size_t colour);
    void ListenToGame(const Engine::Scene& scene);
    void StopListeningToGame();
    void StopListeningToGrunts();
    void OnGruntDied(const BaseSawGruntBody& body, size_t colour);
    void CountGameTime();
    bool IsAWhiteGruntOut() const;
    void OnCraftKilled(const Engine::SceneObject* hitter);
    int CauseOf(const Engine::SceneObject* hitter) const;

    Engine::Runtime& _world;
    Engine::Event<float>::Token _frameToken = 0;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;

    Engine::Ref<ObjectPooling::ObjectPool> _listenedPool;
    std::vector<Engine::Ref<Engine::SceneObject>> _grunts;
    struct BodyColour {
        const BaseSawGruntBody* body;
        size_t colour;
    };
    std::vector<BodyColour> _bodyColours;
    Engine::Ref<CharacterShooter> _craft;
    double _gameLoadedAt = 0.0;
    Engine::Ref<CharacterSpikeManager> _shield;
    std::vector<Engine::Ref<CharacterSpike>> _shieldSpikes;
    Engine::Ref<GameScoreManager> _scoring;
    bool _wasShieldUp = false;
    bool _wasScored = false;

    int64_t _games = 0;
    int64_t _scoredGames = 0;
    RunReport::Kills _kills{};
    int64_t _spikesBroken = 0;
    int64_t _shieldRaised = 0;
    int64_t _shieldSpikesLost = 0;
    int64_t _redExplosions = 0;
    int64_t _explosionKills = 0;
    int64_t _gruntShots = 0;
    int64_t _scoreMax = 0;
    int64_t _scoresSaved = 0;
    RunReport::DeathCauses _deathsByCause{};
    RunReport::KillsByMinute _killsByMinute{};
    std::vector<RunReport::Game> _gamesPlayed;
};

} // namespace Quillfen::Content
