/*
 * Takes dormant grunts from a pool on a timer, places them on a circle and revives them a few
 * frames later. Awake settles the tuning, sets the ticker and looks up the pool; Update then
 * starts one routine per expiry of the ticker. The pool lookup, the record draw and the parameter
 * step are virtual, so derived spawners change what is sent out without touching the sequence.
 * Sequences can overlap when the delay is shorter than the wait, and they share one pool and one
 * spawn index.
 */
#include "spawning/BaseSawGruntSpawner.h"

#include "core/ObjectPool.h"
#include "enemies/BaseSawGrunt.h"
#include "enemies/BaseSawGruntProfile.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Quillfen {

namespace {
// A grunt taken from the pool waits this many frames, still dormant at its
// spawn point, before it takes its record and comes to life.
constexpr int FRAMES_BEFORE_REVIVAL = 3;

// %g drops trailing zeros (25.0f reads "25") and also prints a NaN or an infinity as text, which
// the tuning warnings may have to show.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

BaseSawGruntSpawner::BaseSawGruntSpawner(BaseSawGruntSpawnerSettings settings)
    : _spawnDelay(settings.spawnDelay), _spawnRadius(settings.spawnRadius),
      _ticker(settings.spawnDelay, true) {
    _spawnCenter = settings.spawnCenter ? &settings.spawnCenter->Object() : nullptr;
    _target = settings.target ? &settings.target->Object() : nullptr;
    // Null entries are dropped here, so an empty list later means that there is nothing to draw
    // from.
    for (const BaseSawGruntProfile* profile : settings.gruntProfiles)
        if (profile) _gruntProfiles.push_back(profile);
}

void BaseSawGruntSpawner::SetSpawnDelay(float seconds) {
    // The test is negated because NaN fails every comparison: a plain "seconds <= 0" would let it
    // through to the ticker.
    if (!(seconds > 0.0f)) return;
    _spawnDelay = seconds;
    _ticker.SetDuration(seconds);
    _ticker.Reset();
}

// The ticker, the spawn index and the permission to spawn stay as they were, so new grunts keep
// coming unless SetCanSpawn(false) is called too.
void BaseSawGruntSpawner::Reset() {
    // A sequence finishing after the reset would bring a grunt back to life,
    // and the pools outlive the scene.
    StopAllRoutines();
    if (_sawGruntPool) _sawGruntPool->Reset();
}

Engine::Vector2 BaseSawGruntSpawner::PointOnCircle(Engine::Vector2 centre, float radius,
                                                   Engine::Vector2 insideUnitCircle) {
    // Only the direction of the random point counts: (0.3, 0.4) becomes (0.6, 0.8), which at
    // radius 25 lies (15, 20) from the centre.
    Engine::Vector2 direction = insideUnitCircle.Normalized();
    if (direction.SqrMagnitude() == 0.0f) direction = Engine::Vector2::Right();
    return centre + direction * radius;
}

void BaseSawGruntSpawner::Awake() {
    // Must come before Initialize, which copies the delay into the ticker.
    RefuseUnusableTuning();
    Initialize();
    // Called here and not in the constructor, where a virtual call would not reach the derived
    // spawner's choice of pool.
    InitializeSawPool();
    if (_gruntProfiles.empty())
        Engine::Log::Warning(Object().Name() + ": no grunt profiles; this spawner sends nothing out.");
}

void BaseSawGruntSpawner::Start() {
    // The registry may have been made after this spawner in the same scene.
    if (!_sawGruntPool) InitializeSawPool();
    if (!_sawGruntPool) Engine::Log::Warning(Object().Name() + ": no pool of grunts; nothing will spawn.");
}

void BaseSawGruntSpawner::Update() {
    // The permission is tested first so that the ticker stands still while spawning is off; the
    // other way round, expiries would pass unused.
    if (_canSpawn && _ticker.Tick()) Spawn();
}

// A delay of 0 or below would send a grunt out every frame, and a radius that is
// not a number would place every grunt nowhere: the designer is told, and the
// spawner keeps the value a new spawner starts with.
void BaseSawGruntSpawner::RefuseUnusableTuning() {
    const BaseSawGruntSpawnerSettings defaults;
    if (!(_spawnDelay > 0.0f)) {
        Engine::Log::Warning(Object().Name() + ": a spawn delay of " + Number(_spawnDelay) +
                             " s is not above 0; it spawns every " + Number(defaults.spawnDelay) +
                             " s instead.");
        _spawnDelay = defaults.spawnDelay;
    }
    if (!std::isfinite(_spawnRadius)) {
        Engine::Log::Warning(Object().Name() + ": a spawn radius of " + Number(_spawnRadius) +
                             " is not a finite distance; it spawns " + Number(defaults.spawnRadius) +
                             " away instead.");
        _spawnRadius = defaults.spawnRadius;
    }
}

void BaseSawGruntSpawner::Initialize() {
    _ticker.SetDuration(_spawnDelay);
    _ticker.SetResetOnExpire(true);
}

void BaseSawGruntSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::BaseSawGrunt); }

// Leaves the pool null when there is no registry yet, which is what makes Start try again.
void BaseSawGruntSpawner::LookUpSawPool(ObjectPooling::PoolType poolType) {
    ObjectPooling::ObjectPool* registry = ObjectPooling::ObjectPool::Instance();
    _sawGruntPool = registry ? registry->GetPoolEntity(poolType) : nullptr;
}

// Callers read `profile` after the call: it is overwritten with the pick, and a null pick comes
// with a plain default record.
SawGruntInfoRecord BaseSawGruntSpawner::GetSawGruntVariant(const BaseSawGruntProfile*& profile) {
    profile = BaseSawGruntProfile::PickFrom(_gruntProfiles);
    if (!profile) return BaseSawGruntInfo{};
    return profile->DrawInfo();
}

void BaseSawGruntSpawner::ApplyParametersToSpawnedSawGrunt(BaseSawGrunt& sawGrunt) {
    const BaseSawGruntProfile* profile = nullptr;
    // Has to run before the trail order is set, because the draw is what fills in `profile`.
    sawGrunt.SetInfo(GetSawGruntVariant(profile));
    // With the index at 4 and a profile offset of 100 the trail order is 104. The index was
    // already advanced before the wait, so it is not the value the sequence began with.
    sawGrunt.SetTrailLayerOrder(_spawnedIndex + (profile ? profile->TrailSortOrderOffset() : 0));
}

void BaseSawGruntSpawner::Spawn() { StartRoutine(OnSpawnRoutine()); }

Engine::Routine BaseSawGruntSpawner::OnSpawnRoutine() {
    if (!_sawGruntPool || _gruntProfiles.empty()) co_return;
    ObjectPooling::IPoolable* member = _sawGruntPool->GetSpawanable();
    if (!member) co_return;
    // Held as a Ref, not a bare pointer, because it is used again after the routine has been
    // suspended.
    const Engine::Ref<BaseSawGrunt> sawGrunt = member->GetSpawnableObject()->GetComponent<BaseSawGrunt>();
    if (!sawGrunt) co_return;
    sawGrunt->ClearTrails();
    AssignMission(*sawGrunt);
    // Reached only once a grunt is in hand, so a skipped spawn does not use up an index.
    IncrementSpawnIndex();
    for (int frame = 0; frame < FRAMES_BEFORE_REVIVAL; ++frame) co_await Engine::NextFrame{};
    // The grunt may have been destroyed during the frames just waited.
    if (!sawGrunt) co_return;
    ApplyParametersToSpawnedSawGrunt(*sawGrunt);
    sawGrunt->OnSpawn();
}

// With no centre the grunt keeps its position, and with no target SetTarget is not called at all.
void BaseSawGruntSpawner::AssignMission(BaseSawGrunt& sawGrunt) {
    if (const Engine::SceneObject* centre = _spawnCenter.Get())
        sawGrunt.SetPosition(PointOnCircle(centre->GetTransform().Position(), _spawnRadius,
                                           Engine::Random::InsideUnitCircle()));
    if (Engine::Transform* target = Target()) sawGrunt.SetTarget(target);
}

// Cycles below the pool's count: with 3 members it runs 0, 1, 2, 0, and with a count of 0 it stays
// at 0. The pool must not be null, which the routine checks beforehand.
void BaseSawGruntSpawner::IncrementSpawnIndex() {
    const ObjectPooling::PoolInfo* info = _sawGruntPool->PoolInfo();
    const int count = info ? info->PoolCount() : 0;
    _spawnedIndex = _spawnedIndex + 1 >= count ? 0 : _spawnedIndex + 1;
}

// Resolved anew at each call, so a target that has gone gives null and not a stale transform.
Engine::Transform* BaseSawGruntSpawner::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void BaseSawGruntSpawner::ReportProfileOfAnotherColour(const BaseSawGruntProfile* profile) {
    // One report per spawner keeps a mismatched profile from filling the log at each draw; a null
    // profile does not use that report up.
    if (_hasReportedProfileOfAnotherColour || !profile) return;
    _hasReportedProfileOfAnotherColour = true;
    Engine::Log::Error(Object().Name() + ": grunt profile '" + profile->Name() +
                       "' is not of this spawner's colour; its grunts get a plain record.");
}

} // namespace Quillfen
