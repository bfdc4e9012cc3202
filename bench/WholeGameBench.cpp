// The whole game headless, as a simulation tool runs it: a fixed seeded bot
// session (the menu, its games, the screens between them) with nothing drawn,
// at 60 frames a second of game time. Reports game-seconds per wall-second
// (how many times real time the game runs) and the boot apart. The busy
// arena's ratio against raw Box2D is BusyArenaBench's.
// WHOLE_GAME_SECONDS=N plays N game-seconds a session (default 120).

#include "bot/AttractMode.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "bot/SessionBot.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Quillfen;
using Clock = std::chrono::steady_clock;

constexpr uint64_t SEED = 11;
constexpr float FRAME = 1.0f / 60.0f;

double SessionSeconds() {
    const char* given = std::getenv("WHOLE_GAME_SECONDS");
    const double seconds = given ? std::atof(given) : 0.0;
    return seconds > 0.0 ? seconds : 120.0;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void WholeGameHeadless(benchmark::State& state) {
    // A fresh data folder each session, so every one plays the same games.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "quillfen-whole-game-bench";
    const double seconds = SessionSeconds();
    const auto frames = static_cast<long long>(seconds / FRAME + 0.5);
    double booting = 0.0;
    double playing = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        Engine::DataFolder::SetOverride(data.string());
        const Clock::time_point start = Clock::now();
        Engine::HeadlessHost host;
        Content::GameBoot game(host, {.seed = SEED});
        Content::SessionBot bot(game.World(), {.seed = SEED, .arenaHalfSize = Content::GameScene::HALF_SIZE - 1.0f});
        Content::AttractMode attract(game.World(), bot, SEED);
        game.SetInputSource(&attract);
        booting += Since(start);
        const Clock::time_point played = Clock::now();
        for (long long frame = 0; frame < frames; ++frame) game.Tick(FRAME);
        playing += Since(played);
    }
    std::filesystem::remove_all(data);
    const double sessions = static_cast<double>(state.iterations());
    state.counters["game_seconds"] = seconds;
    state.counters["boot_ms"] = booting * 1e3 / sessions;
    state.counters["play_ms"] = playing * 1e3 / sessions;
    state.counters["times_real_time"] = playing > 0.0 ? seconds * sessions / playing : 0.0;
}
BENCHMARK(WholeGameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Prints the game-seconds per wall-second of the last run after the table.
class SpeedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.counters.count("times_real_time")) {
                timesRealTime = run.counters.at("times_real_time");
                bootMs = run.counters.at("boot_ms");
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double timesRealTime = 0.0;
    double bootMs = 0.0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SpeedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.timesRealTime > 0)
        std::printf("whole game headless, seed %llu: %.0f game-seconds per wall-second (boot %.1f ms apart)\n",
                    static_cast<unsigned long long>(SEED), reporter.timesRealTime, reporter.bootMs);
    benchmark::Shutdown();
    return 0;
}
