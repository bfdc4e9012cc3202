/*
 * Keeps running totals for a whole run and one record per game scene, fed in two ways. Event
 * handlers add to the counts as things happen, while the shield, the score and the gun level are
 * read at the end of a frame. The subscriptions have two lifetimes: those on the pooled grunts
 * stay from scene to scene, while those on the craft, its spikes and the scoring are dropped and
 * made anew as scenes load. AddTo copies the totals out and leaves the counting as it is.
 */
#include "report/GameCounters.h"

#include "content/enemies/GruntKinds.h"
#include "content/player/CraftBuilder.h"
#include "core/ObjectPool.h"
#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/BaseSawGruntSpike.h"
#include "enemies/CharacterSpike.h"
#include "enemies/CharacterSpikeManager.h"
#include "enemies/RedSawGruntBody.h"
#include "game/GameManager.h"
#include "game/GameScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "screens/SceneNames.h"

#include <algorithm>

namespace Quillfen::Content {

static_assert(GruntKinds::COUNT == static_cast<int>(RunReport::Kills().size()));

GameCounters::GameCounters(Engine::Runtime& world) : _world(world) {
    _gamesPlayed.reserve(64);
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); }, this);
    _sceneToken = world.Scenes().SceneLoaded.Subscribe(
        [this](const Engine::Scene& scene) { OnSceneLoaded(scene); }, this);
}

// The handlers hold `this`, so all must be gone before the object is. The world has to outlive it,
// as its events are used here.
GameCounters::~GameCounters() {
    StopListeningToGame();
    StopListeningToGrunts();
    _world.FrameEnded.Unsubscribe(_frameToken);
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
}

void GameCounters::OnFrameEnded() {
    if (const CharacterSpikeManager* shield = _shield.Get()) {
        const bool up = shield->IsActive();
        // Counts the change, not the state: down, up, up, down, up at five frame ends gives two
        // raises.
        if (up && !_wasShieldUp) ++_shieldRaised;
        _wasShieldUp = up;
    }
    if (const GameScoreManager* scoring = _scoring.Get())
        _scoreMax = std::max<int64_t>(_scoreMax, scoring->Score());
    const GameManager* manager = GameManager::Instance();
    const bool scored = manager && manager->HasUnlockedAGun();
    if (scored && !_wasScored) ++_scoredGames;
    _wasScored = scored;
    CountGameTime();
}

void GameCounters::CountGameTime() {
    if (_gamesPlayed.empty()) return;
    // The newest record stays open after its scene is left. The cleared craft and scoring
    // references are then what keep its score and gun times from changing.
    RunReport::Game& game = _gamesPlayed.back();
    if (const GameScoreManager* scoring = _scoring.Get()) game.score = scoring->Score();
    // A negative value means no white grunt has been seen, and once it is set the search is
    // skipped. Loaded at 120.0 with a white grunt first out at 165.5 gives 45.5.
    if (game.firstWhiteSeconds < 0.0 && IsAWhiteGruntOut())
        game.firstWhiteSeconds = _world.GetClock().time - _gameLoadedAt;
    const CharacterShooter* craft = _craft.Get();
    const GameManager* manager = GameManager::Instance();
    if (!craft || !manager || !manager->IsPlayerAlive()) return;
    const int level = craft->CurrentlyUnlockedLevel();
    if (level >= 0 && level < static_cast<int>(RunReport::GUN_LEVELS))
        game.gunLevelSeconds[static_cast<size_t>(level)] += _world.GetClock().deltaTime;
}

bool GameCounters::IsAWhiteGruntOut() const {
    // Pooled bodies stay in this list while they wait for use, so being in it proves nothing: the
    // body must also be alive and active.
    for (const BodyColour& known : _bodyColours)
        if (known.colour == static_cast<size_t>(GruntColour::White) && known.body->IsAlive() &&
            known.body->Object().ActiveInHierarchy())
            return true;
    return false;
}

void GameCounters::OnSceneLoaded(const Engine::Scene& scene) {
    // Runs for menus too, so that the last scene's craft and scoring are no longer read once
    // another scene is loaded. The two flags start again as well, so a shield already up at a new
    // game's first frame end counts as a raise.
    StopListeningToGame();
    _wasShieldUp = false;
    _wasScored = false;
    if (scene.name != General::SceneManagement::SceneNames::GAME) return;
    ++_games;
    // The record and the load time come before the listening, since the handlers write to the last
    // record and measure from that time.
    _gamesPlayed.emplace_back();
    _gameLoadedAt = _world.GetClock().time;
    ListenToGrunts();
    ListenToGame(scene);
}

// ---- the pooled grunts, once for the run ------------------------------------

void GameCounters::ListenToGrunts() {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    // Without this test each game scene would subscribe again, and a kill in the third game would
    // count three times. A different pool means the old subscriptions are dropped first.
    if (!pools || _listenedPool == pools) return;
    StopListeningToGrunts();
    _listenedPool = pools;
    for (const GruntKind& kind : GruntKinds::All()) {
        const ObjectPooling::PoolEntity* pool = pools->GetPoolEntity(kind.poolType);
        if (!pool) continue;
        const auto colour = static_cast<size_t>(kind.colour);
        for (int index = 0; index < pool->MemberCount(); ++index)
            if (Engine::SceneObject* grunt = pool->Member(index)->GetSpawnableObject())
                ListenToGrunt(*grunt, colour);
    }
}

void GameCounters::ListenToGrunt(Engine::SceneObject& grunt, size_t colour) {
    _grunts.emplace_back(&grunt);
    if (auto* body = grunt.GetComponentInChildren<BaseSawGruntBody>(true)) {
        _bodyColours.push_back({body, colour});
        // The colour is bound to the handler here because it comes from the pool's kind, not from
        // the body.
        body->OnDied.Subscribe([this, colour](const BaseSawGruntBody& died) { OnGruntDied(died, colour); },
                               this);
        if (auto* red = dynamic_cast<RedSawGruntBody*>(body))
            red->OnExploded.Subscribe([this] { ++_redExplosions; }, this);
    }
    std::vector<BaseSawGruntSpike*> spikes;
    grunt.GetComponentsInChildren(spikes, true);
    for (BaseSawGruntSpike* spike : spikes)
        spike->OnKilled.Subscribe([this](BaseSawGruntSpike*) { ++_spikesBroken; }, this);
    if (auto* gun = grunt.GetComponentInChildren<BaseGruntGun>(true))
        gun->OnRecoilAdded.Subscribe([this](Engine::Vector2) { ++_gruntShots; }, this);
}

void GameCounters::OnGruntDied(const BaseSawGruntBody& body, size_t colour) {
    ++_kills[colour];
    const double minutes = (_world.GetClock().time - _gameLoadedAt) / 60.0;
    // Times past the last slot go into it, and a negative time is raised to 0 before the cast,
    // which could not represent it. A kill 150 seconds in is at 2.5 minutes, so its index is 2
    // before the cap.
    const size_t minute = std::min(RunReport::KILL_MINUTES - 1, static_cast<size_t>(std::max(0.0, minutes)));
    ++_killsByMinute[minute][colour];
    if (body.DiedInExplosion()) ++_explosionKills;
}

void GameCounters::StopListeningToGrunts() {
    std::vector<BaseSawGruntSpike*> spikes;
    // Mirrors ListenToGrunt: an event subscribed there has to be dropped here as well. Grunts that
    // are already gone are passed over.
    for (const Engine::Ref<Engine::SceneObject>& ref : _grunts) {
        Engine::SceneObject* grunt = ref.Get();
        if (!grunt) continue;
        if (auto* body = grunt->GetComponentInChildren<BaseSawGruntBody>(true)) {
            body->OnDied.UnsubscribeAll(this);
            if (auto* red = dynamic_cast<RedSawGruntBody*>(body)) red->OnExploded.UnsubscribeAll(this);
        }
        grunt->GetComponentsInChildren(spikes, true);
        for (BaseSawGruntSpike* spike : spikes) spike->OnKilled.UnsubscribeAll(this);
        if (auto* gun = grunt->GetComponentInChildren<BaseGruntGun>(true)) gun->OnRecoilAdded.UnsubscribeAll(this);
    }
    _grunts.clear();
    _bodyColours.clear();
    _listenedPool = nullptr;
}

// ---- the craft's shield and the scoring, for each game scene ----------------

void GameCounters::ListenToGame(const Engine::Scene& scene) {
    std::vector<CharacterSpike*> spikes;
    for (Engine::SceneObject* root : scene.roots) {
        if (auto* scoring = root->GetComponent<GameScoreManager>()) {
            _scoring = scoring;
            scoring->OnScoreSaved.Subscribe([this](int) { ++_scoresSaved; }, this);
        }
        // Scoring may sit on any root, but the craft's parts are taken just from a root with this
        // name.
        if (root->Name() != CraftBuilder::NAME) continue;
        if (auto* craft = root->GetComponent<CharacterShooter>()) {
            _craft = craft;
            craft->OnKilledBy.Subscribe([this](const Engine::SceneObject* hitter) { OnCraftKilled(hitter); },
                                        this);
        }
        _shield = root->GetComponentInChildren<CharacterSpikeManager>(true);
        root->GetComponentsInChildren(spikes, true);
        for (CharacterSpike* spike : spikes) {
            spike->OnKilled.Subscribe([this](BaseSawGruntSpike*) { ++_shieldSpikesLost; }, this);
            _shieldSpikes.emplace_back(spike);
        }
    }
}

// Works with nothing listened to, since each reference is tested first, so it can run before the
// first game.
void GameCounters::StopListeningToGame() {
    if (GameScoreManager* scoring = _scoring.Get()) scoring->OnScoreSaved.UnsubscribeAll(this);
    for (const Engine::Ref<CharacterSpike>& ref : _shieldSpikes)
        if (CharacterSpike* spike = ref.Get()) spike->OnKilled.UnsubscribeAll(this);
    _shieldSpikes.clear();
    if (CharacterShooter* craft = _craft.Get()) craft->OnKilledBy.UnsubscribeAll(this);
    _craft = nullptr;
    _scoring = nullptr;
    _shield = nullptr;
}

void GameCounters::OnCraftKilled(const Engine::SceneObject* hitter) {
    const int cause = CauseOf(hitter);
    ++_deathsByCause[static_cast<size_t>(cause)];
    // A second death in the same game would replace the cause in its record, while the totals keep
    // both.
    if (!_gamesPlayed.empty()) _gamesPlayed.back().deathCause = cause;
}

// The result indexes _deathsByCause, so the unknown cause needs a slot there as well. A grunt's
// colour number serves as its cause, and a body that is not among the pooled ones ends up unknown.
int GameCounters::CauseOf(const Engine::SceneObject* hitter) const {
    if (!hitter) return RunReport::UNKNOWN_CAUSE;
    if (hitter->GetComponent<BaseGruntBullet>()) return RunReport::GRUNT_BULLET_CAUSE;
    const auto* body = hitter->GetComponent<BaseSawGruntBody>();
    for (const BodyColour& known : _bodyColours)
        if (body && known.body == body) return static_cast<int>(known.colour);
    return RunReport::UNKNOWN_CAUSE;
}

// Replaces these fields rather than adding to them, so calling it again during a run just
// refreshes the report.
void GameCounters::AddTo(RunReport& report) const {
    report.deathsByCause = _deathsByCause;
    report.killsByMinute = _killsByMinute;
    report.gamesPlayed = _gamesPlayed;
    report.games = _games;
    report.scoredGames = _scoredGames;
    report.kills = _kills;
    report.spikesBroken = _spikesBroken;
    report.shieldRaised = _shieldRaised;
    report.shieldSpikesLost = _shieldSpikesLost;
    report.redExplosions = _redExplosions;
    report.explosionKills = _explosionKills;
    report.gruntShots = _gruntShots;
    report.scoreMax = _scoreMax;
    report.scoresSaved = _scoresSaved;
}

} // namespace Quillfen::Content
