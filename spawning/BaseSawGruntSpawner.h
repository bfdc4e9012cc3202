#pragma once

#include "core/PoolType.h"
#include "core/Ticker.h"
#include "enemies/SawGruntInfoRecord.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace ObjectPooling {
class PoolEntity;
}

namespace Quillfen {

class BaseSawGrunt;
class BaseSawGruntProfile;

struct BaseSawGruntSpawnerSettings {
    // Spawn Properties
    Engine::Transform* spawnCenter = nullptr; // none: grunts are sent out from wherever they are
    Engine::Transform* target = nullptr;      // what the grunts chase: the player's craft
    float spawnDelay = 1.0f;                  // seconds between spawns
    float spawnRadius = 25.0f;                // distance of every spawn point from the centre
    // Spawnable Profiles
    std::vector<const BaseSawGruntProfile*> gruntProfiles;
};

// Sends one grunt of its pool into the arena every spawn delay while spawning
// is allowed: a free grunt is placed on the spawn circle and given the player
// to chase, and three frames later it takes a freshly drawn record and comes
// to life. It never makes a grunt: with none free, the spawn is skipped. The
// delay counts on scaled time, and only while spawning is allowed.
class BaseSawGruntSpawner : public Engine::Component {
public:
    explicit BaseSawGruntSpawner(BaseSawGruntSpawnerSettings settings = {});

    bool CanSpawn() const { return _canSpawn; }
    // Stopping pauses the wait where it is; sequences already started run on.
    void SetCanSpawn(bool value) { _canSpawn = value; }
    float SpawnDelay() const { return _spawnDelay; }
    // Ignored at 0 or below (or not a number); otherwise the next spawn comes one full new delay from now.
    void SetSpawnDelay(float seconds);
    // Every grunt of the pool dormant at once, and spawns still under way called off.
    void Reset();

    const General::Ticker& SpawnTicker() const { return _ticker; }
    int SpawnedIndex() const { return _spawnedIndex; }
    // `insideUnitCircle` pushed out to the circle of `radius` round `centre`; a
    // point too near the middle to give a direction is taken along +x, so no
    // grunt is ever sent out from the centre itself.
    static Engine::Vector2 PointOnCircle(Engine::Vector2 centre, float radius,
                                         Engine::Vector2 insideUnitCircle);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Looks up the pool of grunts this spawner sends out (BaseSawGrunt here).
    virtual void InitializeSawPool();

public:
    // A new record drawn from one of the profiles, each listed entry equally
    // likely; `profile` is the one it came from.
    virtual SawGruntInfoRecord GetSawGruntVariant(const BaseSawGruntProfile*& profile);

protected:
    virtual void ApplyParametersToSpawnedSawGrunt(BaseSawGrunt& sawGrunt);

public:
    // Starts one spawn sequence.
    virtual void Spawn();

protected:
    // A record of the colour of `Profile`, made from a base draw with the
    // profile's colour fields.
    template <typename Profile> SawGruntInfoRecord GetColourVariant(const BaseSawGruntProfile*& profile) {
        SawGruntInfoRecord record = BaseSawGruntSpawner::GetSawGruntVariant(profile);
        const auto* colourProfile = dynamic_cast<const Profile*>(profile);
        if (!colourProfile) {
            ReportProfileOfAnotherColour(profile);
            return record;
        }
        return colourProfile->MakeInfo(BaseInfoOf(record));
    }

    void LookUpSawPool(ObjectPooling::PoolType poolType);
    ObjectPooling::PoolEntity* SawGruntPool() const { return _sawGruntPool; }
    Engine::Transform* Target() const;

private:
    void RefuseUnusableTuning();
    void Initialize();
    Engine::Routine OnSpawnRoutine();
    void AssignMission(BaseSawGrunt& sawGrunt);
    void IncrementSpawnIndex();
    void ReportProfileOfAnotherColour(const BaseSawGruntProfile* profile);

    Engine::Ref<Engine::SceneObject> _spawnCenter;
    Engine::Ref<Engine::SceneObject> _target;
    float _spawnDelay;
    float _spawnRadius;
    std::vector<const BaseSawGruntProfile*> _gruntProfiles;

    General::Ticker _ticker;
    ObjectPooling::PoolEntity* _sawGruntPool = nullptr;
    int _spawnedIndex = 0;
    bool _canSpawn = false;
    bool _hasReportedProfileOfAnotherColour = false;
};

} // namespace Quillfen
