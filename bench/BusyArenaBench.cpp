// Per-frame cost of the busiest arena the game makes: the game scene headless,
// every grunt of every colour's pool out, alive and pursuing the craft (grunts
// too tough to die, see ToughGruntAssets.h), the craft at its top gun level
// firing continuously into them while its aim sweeps round. Each frame is one
// physics step. Against it, raw Box2D stepping a copy of the same bodies (see
// RawArenaMirror.h). Prints busy arena / raw Box2D at the end, with and
// without the share of the frame that makes its drawing ready (timed apart).

#include "RawArenaMirror.h"
#include "ToughGruntAssets.h"

#include "content/GameScene.h"
#include "content/enemies/GruntKinds.h"
#include "core/ObjectPool.h"
#include "core/PoolEntity.h"
#include "enemies/BaseSawGrunt.h"
#include "enemies/ISawGruntShellBody.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "report/RecordedGame.h"
#include "spawning/BaseSawGruntSpawner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

using Quillfen::Content::GameScene;
using Quillfen::Content::RecordedGame;

constexpr float FRAME = Bench::RawArenaMirror::STEP; // one physics step a frame
// A pool member handed out stays free until it comes to life three frames
// later; one spawn per colour every four frames never hands one out twice.
constexpr int FRAMES_BETWEEN_SPAWNS = 4;
constexpr float AIM_SWEEP_DEGREES_PER_SECOND = 60.0f;
constexpr int ALIVE_SAMPLE_INTERVAL = 32;
constexpr int STEPS_BETWEEN_COPIES = 50;

struct SweepingAim : Engine::InputSource {
    float degrees = 0.0f;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = Engine::Rotate({1.0f, 0.0f}, degrees);
    }
};

class BusyArena {
public:
    BusyArena() : _game(_host, {.seed = 5}) {
        _game.SetInputSource(&_aim);
        Engine::SceneObject* craft = GameScene::FindCraft(_game.World());
        _shooter = craft ? craft->GetComponent<Quillfen::CharacterShooter>() : nullptr;
        if (!_shooter) return;
        // Saws that reach the craft would end the game; here they only crowd round it.
        _shooter->SetColliderEnabled(false);
        FindSpawners();
        FindGruntPools();
    }

    bool Ready() const { return _shooter && _spawners.size() == Quillfen::Content::GruntKinds::COUNT; }

    // Past the fade-in, the unlocks' layouts and the game's own spawner start,
    // with every pool out.
    void WarmUp() {
        for (int i = 0; i < 60; ++i) Frame();
        // Once the scene has started: its start sets the craft's guns to the first level.
        while (!_shooter->AtMaxUnlockLevel()) _shooter->OnUnlockGun();
        for (int i = 0; i < 340; ++i) Frame();
        for (Quillfen::BaseSawGruntSpawner* spawner : _spawners) spawner->SetCanSpawn(false);
        for (int i = 0; i < 600; ++i) Frame();
    }

    void Frame() {
        if (_frame++ % FRAMES_BETWEEN_SPAWNS == 0)
            for (Quillfen::BaseSawGruntSpawner* spawner : _spawners) spawner->Spawn();
        _aim.degrees += AIM_SWEEP_DEGREES_PER_SECOND * FRAME;
        _game.Tick(FRAME);
    }

    int PoolSize() const {
        int size = 0;
        for (const ObjectPooling::PoolEntity* pool : _pools) size += pool->MemberCount();
        return size;
    }

    int AliveGrunts() const {
        int alive = 0;
        for (const ObjectPooling::PoolEntity* pool : _pools)
            for (int i = 0; i < pool->MemberCount(); ++i) alive += IsAlive(*pool->Member(i)) ? 1 : 0;
        return alive;
    }

    int GunLevel() const { return _shooter->CurrentlyUnlockedLevel(); }
    Engine::Vector2 CraftPosition() const { return _shooter->GetTransform().Position(); }
    Engine::Runtime& World() { return _game.World(); }
    int64_t ShotsFired() const { return _game.Report().shotsFired; }

private:
    static bool IsAlive(ObjectPooling::IPoolable& member) {
        const auto* grunt = member.GetSpawnableObject()->GetComponent<Quillfen::BaseSawGrunt>();
        return grunt && grunt->Body() && grunt->Body()->IsAlive();
    }

    void FindSpawners() {
        for (Engine::SceneObject* root : _game.World().ActiveScene().roots)
            if (root->Name() == "Spawners") root->GetComponentsInChildren(_spawners);
    }

    void FindGruntPools() {
        for (const Quillfen::Content::GruntKind& kind : Quillfen::Content::GruntKinds::All())
            if (ObjectPooling::PoolEntity* pool = ObjectPooling::ObjectPool::Instance()->GetPoolEntity(kind.poolType))
                _pools.push_back(pool);
    }

    Bench::ToughGruntAssets _assets; // before the boot, which reads them
    Engine::HeadlessHost _host;
    RecordedGame _game;
    SweepingAim _aim;
    Quillfen::CharacterShooter* _shooter = nullptr;
    std::vector<Quillfen::BaseSawGruntSpawner*> _spawners;
    std::vector<ObjectPooling::PoolEntity*> _pools;
    int _frame = 0;
};

// One arena for both benchmarks, so raw Box2D copies the very bodies the game stepped.
BusyArena& Arena() {
    static std::unique_ptr<BusyArena> arena = [] {
        auto made = std::make_unique<BusyArena>();
        if (made->Ready()) made->WarmUp();
        return made;
    }();
    return *arena;
}

// The time this thread has run: a machine crowded with other work makes the
// bench wait for its turn, which wall time would count.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every second of steps the copy is made afresh from the game, so raw Box2D
// steps the bodies where the game has them: grunts crowding the craft as the
// bullets push them about. Frames and steps take turns, each timed on its own,
// on the thread's own clock, so a machine busy with other work slows both alike.
void BusyArenaAgainstRawBox2d(benchmark::State& state) {
    BusyArena& arena = Arena();
    if (!arena.Ready()) {
        state.SkipWithError("no craft or not every spawner in the game scene");
        return;
    }
    std::unique_ptr<Bench::RawArenaMirror> raw;
    double busy = 0.0, rawBox2d = 0.0, preparing = 0.0;
    Engine::RenderFramePreparer preparer;
    Engine::RenderFrame frame;
    int step = 0;
    const int64_t shotsBefore = arena.ShotsFired();
    double alive = 0.0;
    int samples = 0;
    for (auto _ : state) {
        if (step++ % STEPS_BETWEEN_COPIES == 0) {
            raw = std::make_unique<Bench::RawArenaMirror>(Engine::Box2dWorldOf(arena.World().Physics()),
                                                          arena.CraftPosition(), GameScene::HALF_SIZE);
            raw->Step(); // untimed: a fresh copy's first step finds every contact anew
        }
        const double start = ThreadCpuSeconds();
        arena.Frame();
        const double framed = ThreadCpuSeconds();
        raw->Step();
        const double stepped = ThreadCpuSeconds();
        // The frame's drawing made ready once more, alone, to show its share.
        preparer.Prepare(arena.World(), frame);
        preparing += ThreadCpuSeconds() - stepped;
        busy += framed - start;
        rawBox2d += stepped - framed;
        if (step % ALIVE_SAMPLE_INTERVAL == 0) {
            alive += arena.AliveGrunts();
            ++samples;
        }
    }
    const double steps = static_cast<double>(state.iterations());
    const double busyUs = busy * 1e6 / steps;
    const double rawUs = rawBox2d * 1e6 / steps;
    state.counters["busy_us"] = busyUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0 ? busyUs / rawUs : 0.0;
    state.counters["of_which_drawing_us"] = preparing * 1e6 / steps;
    state.counters["grunts_alive"] = samples ? alive / samples : 0.0;
    state.counters["grunt_pools"] = arena.PoolSize();
    state.counters["gun_level"] = arena.GunLevel();
    state.counters["shots_per_frame"] = static_cast<double>(arena.ShotsFired() - shotsBefore) / steps;
    state.counters["bodies"] = raw ? raw->BodyCount() : 0;
    state.counters["raw_pursuers"] = raw ? raw->PursuerCount() : 0;
}

BENCHMARK(BusyArenaAgainstRawBox2d)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// Prints the ratio of the last run after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.counters.count("ratio")) {
                busyUs = run.counters.at("busy_us");
                rawUs = run.counters.at("raw_us");
                drawingUs = run.counters.at("of_which_drawing_us");
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double busyUs = 0.0;
    double rawUs = 0.0;
    double drawingUs = 0.0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.rawUs > 0)
        std::printf("busy arena %.2fus/frame (of which %.2fus making its drawing ready), raw Box2D %.2fus/frame: "
                    "busy arena / raw Box2D = %.2f (%.2f without the drawing)\n",
                    reporter.busyUs, reporter.drawingUs, reporter.rawUs, reporter.busyUs / reporter.rawUs,
                    (reporter.busyUs - reporter.drawingUs) / reporter.rawUs);
    benchmark::Shutdown();
    return 0;
}
