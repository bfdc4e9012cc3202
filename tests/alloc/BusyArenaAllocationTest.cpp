// Counts heap allocations while the arena is as busy as the game makes it:
// every grunt of every colour's pool sent in (one falls, it is sent in again),
// the craft held in the middle at its top gun level firing without a pause as
// its aim sweeps round, so grunts die with their effects, spikes break off and raise the
// shield, yellow grunts shoot back, threat arrows point at grunts off screen,
// blue kills bring bullet time and red ones their blasts. After a warm-up,
// none of it may take from the heap. Its own program, because it replaces
// operator new.

#include "content/GameScene.h"
#include "content/enemies/GruntKinds.h"
#include "core/ObjectPool.h"
#include "core/PoolEntity.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/BaseIndicator.h"
#include "player/CharacterIndicator.h"
#include "player/CharacterShooter.h"
#include "report/RecordedGame.h"
#include "spawning/BaseSawGruntSpawner.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Quillfen::Content;
using ObjectPooling::PoolType;

constexpr float FRAME = 1.0f / 60.0f;
// A pool member handed out stays free until it comes to life three frames
// later; one spawn per colour every four frames never hands one out twice.
constexpr int FRAMES_BETWEEN_SPAWNS = 4;

struct SweepingAim : Engine::InputSource {
    float degrees = 0.0f;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = Engine::Rotate({1.0f, 0.0f}, degrees);
    }
};

// The threat arrows are all the craft's from the start; one in use points at a grunt.
int ArrowsPointing(const Quillfen::CharacterIndicator& indicator) {
    int pointing = 0;
    for (const General::Base::BaseIndicator* arrow : indicator.Indicators())
        pointing += arrow->Target() ? 1 : 0;
    return pointing;
}

// The most members of one pool out at once, watched frame by frame.
struct PoolWatch {
    const char* name;
    ObjectPooling::PoolEntity* pool;
    int mostInUse = 0;

    void Look() {
        int inUse = 0;
        for (int i = 0; i < pool->MemberCount(); ++i) inUse += pool->Member(i)->IsAvailableForSpawn() ? 0 : 1;
        mostInUse = std::max(mostInUse, inUse);
    }
};

class BusyArena {
public:
    BusyArena() : _game(WantingFrames(_host), {.seed = 13}) {
        _game.SetInputSource(&_aim);
        if (Engine::SceneObject* craft = GameScene::FindCraft(_game.World())) {
            _shooter = craft->GetComponent<Quillfen::CharacterShooter>();
            _craftBody = craft->GetComponent<Engine::PhysicsBody>();
        }
        for (Engine::SceneObject* root : _game.World().ActiveScene().roots)
            if (root->Name() == "Spawners") root->GetComponentsInChildren(_spawners);
    }

    Quillfen::CharacterShooter* Shooter() const { return _shooter; }
    const std::vector<Quillfen::BaseSawGruntSpawner*>& Spawners() const { return _spawners; }
    RecordedGame& Game() { return _game; }

    void Frame() {
        if (_frame++ % FRAMES_BETWEEN_SPAWNS == 0)
            for (Quillfen::BaseSawGruntSpawner* spawner : _spawners) spawner->Spawn();
        _aim.degrees += 90.0f * FRAME;
        HoldCraft();
        _game.Tick(FRAME);
    }

private:
    // Whole frames, their preparation included.
    static Engine::HeadlessHost& WantingFrames(Engine::HeadlessHost& host) {
        host.Recorder().SetWantsFrames(true);
        return host;
    }

    // Recoil and blows would push the craft, which touches nothing here, out of
    // the arena, where the grunts bound to it would be called back.
    void HoldCraft() {
        if (!_craftBody) return;
        _craftBody->SetVelocity({});
        _craftBody->SetPosition({});
    }

    Engine::HeadlessHost _host;
    RecordedGame _game;
    SweepingAim _aim;
    Quillfen::CharacterShooter* _shooter = nullptr;
    Engine::PhysicsBody* _craftBody = nullptr;
    std::vector<Quillfen::BaseSawGruntSpawner*> _spawners;
    int _frame = 0;
};

std::vector<PoolWatch> WatchEveryPool() {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    std::vector<PoolWatch> watches;
    for (const GruntKind& kind : GruntKinds::All())
        watches.push_back({kind.templateName, pools->GetPoolEntity(kind.poolType)});
    watches.push_back({"PlayerBullet", pools->GetPoolEntity(PoolType::BaseTransformBoundBullet)});
    watches.push_back({"GruntBullet", pools->GetPoolEntity(PoolType::GruntBullet)});
    watches.push_back({"AudioSource", pools->GetPoolEntity(PoolType::AudioSource)});
    return watches;
}

TEST(BusyArenaAllocations, NoHeapAllocationWithEveryPoolInUse) {
    BusyArena arena;
    Quillfen::CharacterShooter* shooter = arena.Shooter();
    ASSERT_NE(shooter, nullptr);
    ASSERT_EQ(arena.Spawners().size(), static_cast<size_t>(GruntKinds::COUNT));
    ASSERT_NE(ObjectPooling::ObjectPool::Instance(), nullptr);
    std::vector<PoolWatch> watches = WatchEveryPool();
    for (const PoolWatch& watch : watches) ASSERT_NE(watch.pool, nullptr) << watch.name;
    const auto* arrows = shooter->Object().GetComponentInChildren<Quillfen::CharacterIndicator>(true);
    ASSERT_NE(arrows, nullptr);

    // Saws that reach the craft would end the game; here they only crowd round it.
    shooter->SetColliderEnabled(false);
    for (int i = 0; i < 60; ++i) arena.Frame();
    while (!shooter->AtMaxUnlockLevel()) shooter->OnUnlockGun();
    // The game's own spawning, started at five seconds, would send grunts out
    // within the frames the test's spawns leave a member unclaimed.
    for (int i = 0; i < 340; ++i) arena.Frame();
    for (Quillfen::BaseSawGruntSpawner* spawner : arena.Spawners()) spawner->SetCanSpawn(false);
    // Long enough for the first white kill and the scored game it starts, with
    // the one write of the device's first-run mark.
    for (int i = 0; i < 2400; ++i) arena.Frame();
    const RunReport before = arena.Game().Report();
    ASSERT_EQ(before.scoredGames, 1);

    int mostArrows = 0;
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 1800; ++i) {
        arena.Frame();
        for (PoolWatch& watch : watches) watch.Look();
        mostArrows = std::max(mostArrows, ArrowsPointing(*arrows));
    }
    const long allocations = Testing::AllocationCounter::Stop();
    const RunReport after = arena.Game().Report();

    EXPECT_EQ(allocations, 0) << "heap allocations in 1800 frames of the busy arena";
    EXPECT_EQ(after.sceneLoads, before.sceneLoads) << "a frame that loads a scene may allocate";
    EXPECT_TRUE(shooter->AtMaxUnlockLevel());
    for (size_t i = 0; i < GruntKinds::COUNT; ++i) {
        EXPECT_EQ(watches[i].mostInUse, watches[i].pool->MemberCount())
            << watches[i].name << " pool not all out";
        EXPECT_GT(after.kills[i], before.kills[i]) << "no " << RunReport::KILL_COLOURS[i] << " kill";
    }
    for (size_t i = GruntKinds::COUNT; i < watches.size(); ++i)
        EXPECT_GT(watches[i].mostInUse, 0) << watches[i].name << " pool never used";
    EXPECT_EQ(mostArrows, static_cast<int>(arrows->Indicators().size())) << "not every threat arrow in use";
    EXPECT_GT(after.spikesBroken, before.spikesBroken);
    EXPECT_GT(after.gruntShots, before.gruntShots);
    EXPECT_GT(after.redExplosions, before.redExplosions);
    EXPECT_GT(after.bulletTimes, before.bulletTimes);
    EXPECT_GT(after.shieldRaised, 0);
}

} // namespace
