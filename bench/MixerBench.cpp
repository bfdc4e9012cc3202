// What the mixer costs: one second of 32 voices at assorted pitches, and what
// the game's own sounds cost at start-up. The "core_fraction" counter is the
// processor time per second of audio, as a fraction of that second.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Runtime.h"
#include "procedural/sound/SoundLibrary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void MixOneSecondOf32PitchedVoices(benchmark::State& state) {
    Engine::Mixer mixer;
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (int c = 0; c < 4; ++c) {
        std::vector<float> samples(static_cast<size_t>(48000 * (c + 1)) * static_cast<size_t>(c % 2 + 1));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.2f * std::sin(0.01f * static_cast<float>(i * (c + 1)));
        clips.push_back(std::make_shared<Engine::AudioClip>("clip", 48000, c % 2 + 1, std::move(samples)));
    }
    for (int v = 0; v < 32; ++v) {
        const int voice = mixer.AcquireVoice();
        mixer.Play(voice, clips[static_cast<size_t>(v % 4)].get(), 0.5f, 0.6f + 0.05f * static_cast<float>(v),
                   true);
    }
    constexpr int BUFFER = 512;
    std::vector<float> out(BUFFER * 2);
    for (auto _ : state) {
        for (int done = 0; done < Engine::Mixer::SAMPLE_RATE; done += BUFFER)
            mixer.Render(out.data(), BUFFER);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_fraction"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixOneSecondOf32PitchedVoices)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame of a world, with the sound library made on the way.
void StartUpToFirstFrame(benchmark::State& state) {
    const bool music = state.range(0) != 0;
    for (auto _ : state) {
        Quillfen::Content::SoundLibrary library(music);
        Engine::Runtime world;
        world.Frame(1.0f / 60.0f);
        state.PauseTiming();
        library.WaitUntilReady(); // so the next round starts from a quiet machine
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The worker's whole job: every effect, then every track.
void MakeEverySound(benchmark::State& state) {
    for (auto _ : state) {
        Quillfen::Content::SoundLibrary library(true);
        library.WaitUntilReady();
    }
}
BENCHMARK(MakeEverySound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
