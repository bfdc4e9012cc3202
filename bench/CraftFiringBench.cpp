// Per-frame cost of the game scene with the craft at its top gun level in
// bullet time (its guns on unscaled time, firing two and a half times as fast),
// firing continuously across the arena, against the same frame with the
// trigger let go. Prints the firing / holding ratio at the end.

#include "content/GameScene.h"
#include "content/player/CraftBuilder.h"
#include "core/TimeUtil.h"
#include "movement/TopDownMovement.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "report/RecordedGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct HeldSticks : Engine::InputSource {
    Engine::Vector2 aim;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = aim;
    }
};

// A game scene whose craft sits in a corner aiming at the far one, every gun
// unlocked, in bullet time; the trigger held when `firing`, else let go.
void CraftFrame(benchmark::State& state, bool firing) {
    using namespace Quillfen::Content;
    Engine::HeadlessHost host;
    RecordedGame game(host, {.seed = 4});
    HeldSticks sticks;
    game.SetInputSource(&sticks);
    Engine::SceneObject* craft = GameScene::FindCraft(game.World());
    auto* shooter = craft ? craft->GetComponent<Quillfen::CharacterShooter>() : nullptr;
    if (!shooter) {
        state.SkipWithError("no craft in the game scene");
        return;
    }
    const float corner = GameScene::HALF_SIZE - CraftBuilder::RADIUS - 0.2f;
    craft->GetComponent<General::Movement::TopDownMovement>()->SetPosition({-corner, -corner});
    const Engine::Vector2 acrossTheArena = Engine::Vector2{1.0f, 1.0f}.Normalized();
    sticks.aim = acrossTheArena * 0.2f;
    for (int i = 0; i < 60; ++i) game.Tick(FRAME);
    while (!shooter->AtMaxUnlockLevel()) shooter->OnUnlockGun();
    for (int i = 0; i < 240; ++i) game.Tick(FRAME); // the layouts and the unlocks' slow motions are over
    TimeUtil::Instance()->SetBlockChange(false);
    TimeUtil::Instance()->SetBulletTimeScale(3600.0f);
    shooter->SetUsingUnscaledTime(true);
    sticks.aim = firing ? acrossTheArena : acrossTheArena * 0.2f;
    for (int i = 0; i < 120; ++i) game.Tick(FRAME); // the stream of bullets reaches the far wall
    for (auto _ : state) game.Tick(FRAME);
    state.counters["shots"] = static_cast<double>(game.Report().shotsFired);
    state.SetItemsProcessed(state.iterations());
}

void CraftFiring(benchmark::State& state) { CraftFrame(state, true); }
void CraftHolding(benchmark::State& state) { CraftFrame(state, false); }

BENCHMARK(CraftFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(CraftHolding)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per frame so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perFrame[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto firing = reporter.perFrame.find("CraftFiring");
    const auto holding = reporter.perFrame.find("CraftHolding");
    if (firing != reporter.perFrame.end() && holding != reporter.perFrame.end() && holding->second > 0)
        std::printf("firing_per_frame=%.2fus holding_per_frame=%.2fus ratio=%.2f\n", firing->second,
                    holding->second, firing->second / holding->second);
    benchmark::Shutdown();
    return 0;
}
