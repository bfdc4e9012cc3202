/*
 * Turns the world's events and a look at the game at each frame's end into the run's figures.
 * Deaths, demotions, bullet times and slow motions come from comparing the present state with the
 * one remembered from the frame before, so a lasting state counts once, when it begins. A scene
 * load moves the craft's subscriptions from the old scene's objects to the new one's.
 */
#include "report/RunCounters.h"

#include "content/player/CraftBuilder.h"
#include "game/GameManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "weapons/BaseGun.h"

#include <algorithm>

namespace Quillfen::Content {

static_assert(RunReport::GUN_LEVELS == CraftBuilder::GUN_COUNT, "a gun level for each gun");

RunCounters::RunCounters(Engine::Runtime& world) : _world(world) {
    _guns.reserve(CraftBuilder::GUN_COUNT);
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); }, this);
    _sceneToken = world.Scenes().SceneLoaded.Subscribe(
        [this](const Engine::Scene& scene) { OnSceneLoaded(scene); }, this);
}

RunCounters::~RunCounters() {
    StopListeningToCraft();
    _world.FrameEnded.Unsubscribe(_frameToken);
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
}

void RunCounters::OnFrameEnded() {
    ++_report.frames;
    _report.gameSeconds = _world.GetClock().time;
    CountGameFlow();
}

void RunCounters::CountGameFlow() {
    // With no manager the player is taken as alive, so no death is counted.
    const GameManager* manager = GameManager::Instance();
    const bool alive = manager ? manager->IsPlayerAlive() : true;
    const bool inBulletTime = manager && manager->InBulletTime();
    CountLevelChanges(alive);
    if (_wasAlive && !alive) ++_report.deaths;
    if (inBulletTime && !_wasInBulletTime) ++_report.bulletTimes;
    // Slowness that began in bullet time and outlasts it is not a slow motion, as _wasSlowed is
    // already true by then.
    const bool slowed = _world.GetClock().timeScale < 1.0f;
    if (slowed && !_wasSlowed && !inBulletTime) ++_report.slowMotions;
    _wasAlive = alive;
    _wasInBulletTime = inBulletTime;
    _wasSlowed = slowed;
}

void RunCounters::CountLevelChanges(bool alive) {
    const CharacterShooter* shooter = _shooter.Get();
    if (!shooter) return;
    const int level = shooter->CurrentlyUnlockedLevel();
    // A level lost while alive is a demotion; a craft that dies keeps its level.
    if (level < _lastLevel && alive) _report.demotions += _lastLevel - level;
    if (alive && level >= 0 && level < static_cast<int>(RunReport::GUN_LEVELS))
        _report.gunLevelSeconds[static_cast<size_t>(level)] += _world.GetClock().deltaTime;
    _report.gunLevelMax = std::max(_report.gunLevelMax, level);
    // Kept up to date for a dead craft too, so a drop during death is not charged later. While
    // alive, going from 3 to 1 adds 2 demotions.
    _lastLevel = level;
}

void RunCounters::OnSceneLoaded(const Engine::Scene& scene) {
    ++_report.sceneLoads;
    StopListeningToCraft();
    // _wasSlowed is not reset with the rest, so a slow spell lasting across the load is not
    // counted twice.
    _shooter = nullptr;
    _lastLevel = 0;
    _wasAlive = true;
    _wasInBulletTime = false;
    ListenToCraft(scene);
}

void RunCounters::ListenToCraft(const Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.roots) {
        if (root->Name() != CraftBuilder::NAME) continue;
        CharacterShooter* shooter = root->GetComponent<CharacterShooter>();
        _shooter = shooter;
        if (shooter) {
            shooter->OnHitTaken.Subscribe([this] { ++_report.playerHits; }, this);
            shooter->OnExplosionSetOff.Subscribe([this](const ExplosionEffects&) { ++_report.explosions; },
                                                 this);
        }
        root->GetComponentsInChildren(_foundGuns, true);
        for (General::Base::BaseGun* gun : _foundGuns) {
            gun->OnRecoilAdded.Subscribe([this](Engine::Vector2) { ++_report.shotsFired; }, this);
            _guns.emplace_back(gun);
        }
    }
}

// Unsubscribes by owner, so no token is kept per gun. The references are looked up first because
// the craft or a gun may be gone by now. Clearing the list keeps its room for the next scene's
// guns.
void RunCounters::StopListeningToCraft() {
    if (CharacterShooter* shooter = _shooter.Get()) {
        shooter->OnHitTaken.UnsubscribeAll(this);
        shooter->OnExplosionSetOff.UnsubscribeAll(this);
    }
    for (const Engine::Ref<General::Base::BaseGun>& gun : _guns)
        if (General::Base::BaseGun* live = gun.Get()) live->OnRecoilAdded.UnsubscribeAll(this);
    _guns.clear();
}

} // namespace Quillfen::Content
