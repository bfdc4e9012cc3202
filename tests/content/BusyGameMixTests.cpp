// What a busy game sounds like as a whole, as the mixer makes it: the bot
// playing with every gun from the first second, the grunts, the blasts, bullet
// time and the soundtrack under it all. Each sound was measured on its own
// elsewhere; here the sum must sit at a steady loudness for play, with room
// left under full scale, so the limiter stays a safety and never becomes a
// clipper. The mix is written to $QUILLFEN_ARTIFACT_DIR/busy-game.wav
// (default artifacts/ in the working folder) for people to listen to.

#include "bot/SessionBot.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/HeadlessHost.h"

#include "support/GameFrame.h"
#include "support/LoudnessMeter.h"
#include "support/MixTestSupport.h"
#include "support/MusicTestSupport.h"
#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using Testing::Display::FRAME;
using Testing::MIX_RATE;
constexpr double TARGET_LUFS = -16.0;
constexpr double TOLERANCE_LU = 2.0;
// -1 dBFS: what the mix may reach before the limiter.
constexpr double PEAK_CEILING = 0.8913;
// The share of samples the limiter may take more than 1 dB off.
constexpr double LIMITED_SHARE = 0.001;

// One stretch of the mix, and what reached the limiter during it.
struct Stretch {
    double from = 0.0;
    double seconds = 0.0;
    float peakBeforeLimiter = 0.0f;
    int64_t samples = 0;
    int64_t limited = 0;
};

struct BusyGame {
    std::vector<float> mix;
    // The limiter's meter, one entry per mixed chunk of the virtual device.
    std::vector<Stretch> chunks;

    Stretch Over(double from, double seconds) const {
        Stretch stretch{from, seconds};
        for (const Stretch& chunk : chunks) {
            if (chunk.from + chunk.seconds <= from || chunk.from >= from + seconds) continue;
            stretch.peakBeforeLimiter = std::max(stretch.peakBeforeLimiter, chunk.peakBeforeLimiter);
            stretch.samples += chunk.samples;
            stretch.limited += chunk.limited;
        }
        return stretch;
    }
};

// The bot plays a game that starts with every gun, for `seconds` of real time.
BusyGame PlayABusyGame(uint64_t seed, float seconds) {
    Testing::ScratchGameData data("busy-game-mix");
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game(host, {.seed = seed, .firstScene = "Game", .gunLevel = 4, .listenedToHeadless = true});
    Testing::MakeTheMusic();
    Quillfen::Content::SessionBot bot(
        game.World(), {.seed = seed, .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f});
    game.SetInputSource(&bot);
    Engine::Mixer& mixer = Engine::AudioSystem::Instance()->GetMixer();
    auto* device = dynamic_cast<Engine::VirtualAudioDevice*>(&Engine::AudioSystem::Instance()->Device());
    EXPECT_NE(device, nullptr);
    BusyGame played;
    if (!device) return played;
    mixer.ClearMeter();
    device->SetListener([&](const float* samples, int frames) {
        const Engine::Mixer::LimiterMeter meter = mixer.Meter();
        mixer.ClearMeter();
        played.chunks.push_back({static_cast<double>(played.mix.size() / 2) / MIX_RATE,
                                 static_cast<double>(frames) / MIX_RATE, meter.peak, meter.samples,
                                 meter.reducedOverOneDb});
        played.mix.insert(played.mix.end(), samples, samples + static_cast<size_t>(frames) * 2);
    });
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) game.Tick(FRAME);
    device->SetListener({});
    return played;
}

void WriteForListening(const std::vector<float>& mix) {
    const char* env = std::getenv("QUILLFEN_ARTIFACT_DIR");
    const std::filesystem::path folder = env && *env ? env : "artifacts";
    std::filesystem::create_directories(folder);
    Testing::WriteStereoWav(folder / "busy-game.wav", mix, MIX_RATE);
}

double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

TEST(BusyGameMix, SitsAtPlayLoudnessWithHeadroomFromTheFirstSecondOn) {
    const BusyGame game = PlayABusyGame(5, 45.0f);
    ASSERT_GT(game.mix.size(), static_cast<size_t>(40 * MIX_RATE * 2));
    WriteForListening(game.mix);

    Testing::LoudnessMeter meter(MIX_RATE);
    meter.Add(game.mix);
    const double integrated = meter.Integrated();
    const std::vector<double> momentary = meter.Momentary();
    std::printf("integrated %.2f LUFS; loudest 400 ms %.2f LUFS\n", integrated,
                *std::max_element(momentary.begin(), momentary.end()));
    for (double second = 0.0; second < 45.0; second += 1.0) {
        const Stretch s = game.Over(second, 1.0);
        const Testing::MixLevel level = Testing::MeasureLeft(game.mix, second, 1.0, MIX_RATE);
        std::printf("%4.0f s: rms %.3f, before the limiter peak %.3f (%.1f dBFS), %lld samples limited\n", second,
                    level.rms, s.peakBeforeLimiter, Decibels(s.peakBeforeLimiter),
                    static_cast<long long>(s.limited));
    }

    EXPECT_NEAR(integrated, TARGET_LUFS, TOLERANCE_LU);
    const Stretch whole = game.Over(0.0, 45.0);
    const Stretch first = game.Over(0.0, 1.0);
    for (const Stretch& s : {whole, first}) {
        SCOPED_TRACE(s.seconds);
        EXPECT_LT(s.peakBeforeLimiter, PEAK_CEILING) << Decibels(s.peakBeforeLimiter) << " dBFS";
        EXPECT_LE(static_cast<double>(s.limited), LIMITED_SHARE * static_cast<double>(s.samples));
    }
}

} // namespace
