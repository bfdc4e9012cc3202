/*
 * Checks Mixer by rendering short interleaved stereo buffers and comparing samples, meter readings
 * and finished flags with values worked out by hand. The usual path is AcquireVoice, then Play,
 * which returns a serial, then Render or Skip to move time on, then HasFinished with that voice
 * and serial. Time passes in a mixer only through those two calls, so lengths can be checked to
 * the exact frame. Play takes a bare clip pointer, so the tests keep the shared clip alive while
 * its voice is in use. The last tests drive AudioOutput components in a simulated world instead.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "support/TestWorld.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::Mixer;

// A mono clip of one unchanging level. Since every sample is the same, any step in the rendered
// output comes from a gain change, a start or an end, not from the sound itself.
std::shared_ptr<AudioClip> Constant(int frames, float value = 0.5f, int rate = 48000) {
    return std::make_shared<AudioClip>("constant", rate, 1,
                                       std::vector<float>(static_cast<size_t>(frames), value));
}

// A sine of whole cycles, so that looping it is seamless.
std::shared_ptr<AudioClip> Sine(int frames, int cycles, int channels = 1) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(
                0.5f * std::sin(6.2831853f * static_cast<float>(cycles) * static_cast<float>(i) / frames));
    return std::make_shared<AudioClip>("sine", 48000, channels, std::move(samples));
}

// Renders in blocks, as a device would ask for them, and returns left and right interleaved. The
// last block is cut short when frames is not a multiple of block: 479 frames become 256 and then
// 223. The block size matters to tests of volume, because a change is spread over one Render call.
std::vector<float> Render(Mixer& mixer, int frames, int block = 256) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block)
        mixer.Render(out.data() + static_cast<size_t>(done) * 2, std::min(block, frames - done));
    return out;
}

// Compares each sample with the one two places back, which is the same side one frame earlier. A
// click shows up as a large value, while a difference between left and right does not count.
float LargestStep(const std::vector<float>& out) {
    float largest = 0.0f;
    for (size_t i = 2; i < out.size(); ++i) largest = std::max(largest, std::fabs(out[i] - out[i - 2]));
    return largest;
}

// The expected length is 4800 divided by the clip frames used per device frame, which is clipRate
// / 48000 * pitch. For 96000 at pitch 1.5 that is 2 * 1.5 = 3 clip frames each, so 1600 device
// frames.
struct LengthCase {
    int clipRate;
    float pitch;
    int expectedFrames; // device frames a 4800-frame clip lasts
};

class MixerLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MixerLength, ASoundEndsAfterItsLengthAtItsRateAndPitch) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    auto clip = Constant(4800, 0.5f, GetParam().clipRate);
    const uint32_t serial = mixer.Play(voice, clip.get(), 1.0f, GetParam().pitch, false);
    // Stopping one frame short and then rendering a single frame pins the end exactly: a voice
    // that finishes a frame early fails the first check, one that finishes a frame late fails the
    // second.
    Render(mixer, GetParam().expectedFrames - 1, 100);
    EXPECT_FALSE(mixer.HasFinished(voice, serial));
    Render(mixer, 1);
    EXPECT_TRUE(mixer.HasFinished(voice, serial));
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerLength,
                         ::testing::Values(LengthCase{48000, 1.0f, 4800}, LengthCase{48000, 2.0f, 2400},
                                           LengthCase{48000, 0.5f, 9600}, LengthCase{24000, 1.0f, 9600},
                                           LengthCase{96000, 1.5f, 1600},
                                           // No pitch holds a sound forever: 0 and below play at the lowest.
                                           LengthCase{48000, 0.0f, static_cast<int>(4800 / Mixer::MIN_PITCH)},
                                           LengthCase{48000, -1.0f,
                                                      static_cast<int>(4800 / Mixer::MIN_PITCH)}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. Several cases share a rate, and a pitch such as 0.5
                             // has a dot in it, so the index tells them apart.
                             return "Rate" + std::to_string(info.param.clipRate) + "Case" +
                                    std::to_string(info.index);
                         });

// At pitch 0.5 the voice moves half a clip sample per frame, so odd frames fall midway between two
// samples: frame 1 is at 0.5 and gives (0.0 + 0.2) / 2 = 0.1. Six frames reach position 2.5, so no
// expected value depends on what lies beyond the last sample.
TEST(Mixer, ResamplesBetweenNeighbouringSamples) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    auto ramp = std::make_shared<AudioClip>("ramp", 48000, 1, std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f});
    mixer.Play(voice, ramp.get(), 1.0f, 0.5f, false);
    const std::vector<float> out = Render(mixer, 6);
    const float expected[6] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    // Within one step of the clip's 16-bit samples.
    constexpr float STEP = 1.0f / AudioClip::SAMPLE_SCALE;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[static_cast<size_t>(2 * i)], expected[i], STEP) << i;
        EXPECT_NEAR(out[static_cast<size_t>(2 * i + 1)], expected[i], STEP) << "mono plays on both sides";
    }
}

TEST(Mixer, LoopsWithoutASeamAndNeverFinishes) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    // Pitch 1.37 makes the voice cross the loop point at fractional positions, where it must blend
    // the last sample with the first. 48000 frames cover 65760 clip frames, or 137 passes over the
    // 480-frame loop.
    auto clip = Sine(480, 4, 2);
    const uint32_t serial = mixer.Play(voice, clip.get(), 1.0f, 1.37f, true);
    const std::vector<float> out = Render(mixer, 48000);
    EXPECT_FALSE(mixer.HasFinished(voice, serial));
    // The steepest rise of the sine per device frame: amplitude times the angle advanced, about
    // 0.036. A seam at the loop point would exceed this, and the 5% on top leaves room for
    // rounding.
    const float perSample = 0.5f * 6.2831853f * 4.0f * 1.37f / 480.0f;
    EXPECT_LT(LargestStep(out), perSample * 1.05f);
}

TEST(Mixer, StoppingAndRestartingFadeInsteadOfClicking) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    auto loud = Constant(48000, 0.8f);
    mixer.Play(voice, loud.get(), 1.0f, 1.0f, true);
    Render(mixer, 512);
    mixer.Stop(voice);
    std::vector<float> out = Render(mixer, 512);
    // An even fade from 0.8 to silence takes steps of 0.8 / DECLICK_FRAMES, and half as much again
    // is allowed. Cutting the sound off at once would give a step of 0.8.
    EXPECT_LT(LargestStep(out), 0.8f / Mixer::DECLICK_FRAMES * 1.5f);
    // The left sample of the frame just after the fade's length. It must be exactly zero, so the
    // fade really ends instead of trailing off.
    EXPECT_EQ(out[static_cast<size_t>(Mixer::DECLICK_FRAMES) * 2 + 2], 0.0f);

    mixer.Play(voice, loud.get(), 1.0f, 1.0f, true);
    Render(mixer, 512);
    mixer.SetVolume(voice, 0.1f);
    // One block of 512 makes this a single Render call, so the whole glide from 0.8 to 0.08
    // happens inside it, at about 0.0014 a frame. A sudden change would be a step of 0.72.
    out = Render(mixer, 512, 512);
    EXPECT_LT(LargestStep(out), 0.01f) << "volume changes ramp over a buffer";
    EXPECT_NEAR(Render(mixer, 4)[0], 0.08f, 1e-5f);
}

TEST(Mixer, AClipStillBeingMadeHoldsItsVoiceUntilReady) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    // Made without samples, so the clip is not ready until Publish hands them over. Play accepts
    // it anyway and already returns the serial that is asked about later.
    auto pending = std::make_shared<AudioClip>("later", 48000, 1);
    const uint32_t serial = mixer.Play(voice, pending.get(), 1.0f, 1.0f, false);
    std::vector<float> out = Render(mixer, 4800);
    EXPECT_FALSE(mixer.HasFinished(voice, serial));
    EXPECT_EQ(LargestStep(out), 0.0f);
    pending->Publish(std::vector<float>(480, 0.25f));
    // The 4800 silent frames must not use up the sound. Its full 480 frames are still to come
    // after Publish, so it is unfinished after 479 and over after one more.
    out = Render(mixer, 479);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f) << "it starts from its beginning";
    EXPECT_FALSE(mixer.HasFinished(voice, serial));
    Render(mixer, 1);
    EXPECT_TRUE(mixer.HasFinished(voice, serial));
}

// Serves both as the bad input given to the mixer and, in UnsoundCase::expected, as the mark for a
// case with no fixed level to compare.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

struct UnsoundCase {
    // Also becomes the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    // Starts the second voice (or the master volume) with something that is not a number.
    std::function<void(Mixer&, int voice, const AudioClip& clean)> spoil;
    // The clean voice alone gives 0.25. A bad volume silences the second voice, so 0.25 remains. A
    // bad pitch leaves it audible, giving 0.25 + 0.25 = 0.5, and a bad master volume leaves the
    // clean voice at its full level.
    float expected; // the level that comes out; NaN: only "every sample is a number"
};

class MixerUnsoundValue : public ::testing::TestWithParam<UnsoundCase> {};

TEST_P(MixerUnsoundValue, NeverReachesTheMix) {
    Mixer mixer;
    auto clean = Constant(4800, 0.25f);
    mixer.Play(mixer.AcquireVoice(), clean.get(), 1.0f, 1.0f, true);
    // The clean voice starts first, so a spoiled second voice is summed with a good one. A single
    // NaN let into that sum would spoil the clean voice's samples too.
    GetParam().spoil(mixer, mixer.AcquireVoice(), *clean);
    const std::vector<float> out = Render(mixer, 4096);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out[i])) << "sample " << i;
        // NaN compares unequal to everything, itself included, so the mark has to be found with
        // isnan.
        if (!std::isnan(GetParam().expected)) {
            ASSERT_NEAR(out[i], GetParam().expected, 1e-5f) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerUnsoundValue,
    ::testing::Values(
        UnsoundCase{"VolumeAtPlay",
                    [](Mixer& m, int v, const AudioClip& c) { m.Play(v, &c, NOT_A_NUMBER, 1.0f, true); },
                    0.25f},
        UnsoundCase{"VolumeWhilePlaying",
                    [](Mixer& m, int v, const AudioClip& c) {
                        m.Play(v, &c, 1.0f, 1.0f, true);
                        m.SetVolume(v, NOT_A_NUMBER);
                    },
                    0.25f},
        UnsoundCase{"PitchAtPlay",
                    [](Mixer& m, int v, const AudioClip& c) { m.Play(v, &c, 1.0f, NOT_A_NUMBER, true); },
                    0.5f},
        UnsoundCase{"PitchWhilePlaying",
                    [](Mixer& m, int v, const AudioClip& c) {
                        m.Play(v, &c, 1.0f, 1.0f, true);
                        m.SetPitch(v, NOT_A_NUMBER);
                    },
                    0.5f},
        UnsoundCase{"MasterVolume", [](Mixer& m, int, const AudioClip&) { m.SetMasterVolume(NOT_A_NUMBER); },
                    0.25f},
        UnsoundCase{"Samples",
                    [](Mixer& m, int v, const AudioClip&) {
                        // Static because Play is given only the bare pointer: the clip has to
                        // outlive this lambda, since the rendering happens after it returns.
                        static const auto broken = Constant(4800, NOT_A_NUMBER);
                        m.Play(v, broken.get(), 1.0f, 1.0f, true);
                    },
                    NOT_A_NUMBER}),
    [](const ::testing::TestParamInfo<UnsoundCase>& info) { return std::string(info.param.name); });

struct MeterCase {
    float first, second; // two constant voices
    float master;
    float peak;   // what reaches the limiter
    bool reduced; // by more than 1 dB
};

// The limiter's meter sees the sum as it arrives (after the master volume) and
// counts the samples the limiter had to take more than 1 dB off.
TEST(Mixer, TheMeterTellsWhatReachedTheLimiterAndHowHardItWorked) {
    for (const MeterCase& c : {MeterCase{0.5f, 0.0f, 1.0f, 0.5f, false},
                               MeterCase{0.5f, 0.35f, 1.0f, 0.85f, false}, // in the knee, barely bent
                               MeterCase{0.55f, 0.5f, 1.0f, 1.05f, false},
                               MeterCase{0.6f, 0.6f, 1.0f, 1.2f, true},
                               MeterCase{0.75f, 0.75f, 0.5f, 0.75f, false}}) {
        SCOPED_TRACE(c.first + c.second);
        Mixer mixer;
        mixer.SetMasterVolume(c.master);
        auto first = Constant(48000, c.first), second = Constant(48000, c.second);
        mixer.Play(mixer.AcquireVoice(), first.get(), 1.0f, 1.0f, true);
        mixer.Play(mixer.AcquireVoice(), second.get(), 1.0f, 1.0f, true);
        const std::vector<float> out = Render(mixer, 1024);
        const Mixer::LimiterMeter meter = mixer.Meter();
        EXPECT_NEAR(meter.peak, c.peak, 2.0f / AudioClip::SAMPLE_SCALE) << "two voices, each within a 16-bit step";
        // The meter counts samples, not frames: 1024 frames on two sides make 2048. The voices are
        // constant and start at full level, so the limiter treats them all alike and the reduced
        // count is all or nothing.
        EXPECT_EQ(meter.samples, 2048);
        EXPECT_EQ(meter.reducedOverOneDb, c.reduced ? 2048 : 0);
        EXPECT_LT(out[100], 1.0f);
        EXPECT_LE(out[100], c.peak);
    }
}

// ClearMeter is a request that the next Render carries out, so until then the old reading stays.
// This order matters to a caller that clears and reads straight away.
TEST(Mixer, AClearedMeterStartsAgainWithTheNextBuffer) {
    Mixer mixer;
    auto loud = Constant(4800, 0.9f);
    const int voice = mixer.AcquireVoice();
    mixer.Play(voice, loud.get(), 1.0f, 1.0f, false);
    Render(mixer, 512);
    mixer.ClearMeter();
    EXPECT_NEAR(mixer.Meter().peak, 0.9f, 1e-5f) << "until the renderer has seen it";
    mixer.SetVolume(voice, 0.5f);
    Render(mixer, 256);
    Render(mixer, 256);
    // Two buffers of 256 frames on two sides. The 512 frames rendered before the clear are no
    // longer in the count, which would otherwise be 2048.
    EXPECT_EQ(mixer.Meter().samples, 1024);
    EXPECT_NEAR(mixer.Meter().peak, 0.9f, 0.01f) << "the volume glides down over the first buffer";
    mixer.ClearMeter();
    Render(mixer, 256);
    // With the glide over and the meter cleared again, only the settled level is left: 0.9 * 0.5 =
    // 0.45.
    EXPECT_NEAR(mixer.Meter().peak, 0.45f, 1e-5f);
    EXPECT_EQ(mixer.Meter().samples, 512);
}

// A device nobody listens to only moves the voices on; they must end, loop and
// report their place just as when every sample is mixed.
TEST(Mixer, SkippingPlaysLikeMixing) {
    const auto once = Constant(10000);
    const auto looped = Sine(4800, 3);
    Mixer mixed, skipped;
    uint32_t serials[2][2] = {};
    Mixer* mixers[2] = {&mixed, &skipped};
    // Both mixers get the same two plays. A fresh mixer hands out voices 0 and 1 in that order,
    // which is why the checks below can use those numbers directly.
    for (int m = 0; m < 2; ++m) {
        serials[m][0] = mixers[m]->Play(mixers[m]->AcquireVoice(), once.get(), 1.0f, 1.5f, false);
        serials[m][1] = mixers[m]->Play(mixers[m]->AcquireVoice(), looped.get(), 1.0f, 0.75f, true);
    }
    std::vector<float> out(512 * 2);
    // Forty blocks of 512 use 15360 clip frames at pitch 0.75, a little over three passes of the
    // 4800-frame loop, so positions are compared across several wraps. The other voice needs about
    // 6667 device frames and ends in the 14th block.
    for (int block = 0; block < 40; ++block) {
        mixed.Render(out.data(), 512);
        skipped.Skip(512);
        ASSERT_EQ(mixed.HasFinished(0, serials[0][0]), skipped.HasFinished(0, serials[1][0]))
            << "block " << block;
        EXPECT_NEAR(mixed.Position(1), skipped.Position(1), 1e-4f);
    }
    EXPECT_TRUE(skipped.HasFinished(0, serials[1][0])); // 10000 frames at 1.5 are over after 14 blocks
    EXPECT_FALSE(skipped.HasFinished(1, serials[1][1]));
}

TEST(Mixer, HandsOutTheLowestFreeVoice) {
    Mixer mixer;
    EXPECT_EQ(mixer.AcquireVoice(), 0);
    EXPECT_EQ(mixer.AcquireVoice(), 1);
    EXPECT_EQ(mixer.AcquireVoice(), 2);
    // Freed in the order 1, 0 and handed out again as 0, 1: the lowest number wins, not the one
    // released first. With every voice taken, AcquireVoice returns -1.
    mixer.ReleaseVoice(1);
    mixer.ReleaseVoice(0);
    EXPECT_EQ(mixer.AcquireVoice(), 0);
    EXPECT_EQ(mixer.AcquireVoice(), 1);
    for (int i = 3; i < Mixer::MAX_VOICES; ++i) EXPECT_EQ(mixer.AcquireVoice(), i);
    EXPECT_EQ(mixer.AcquireVoice(), -1);
}

// Hammers the mixer from two threads: this one plays, stops and repitches 32 voices as fast as it
// can while the other renders. Each sample must stay finite and within 1.0, though 32 voices of up
// to 0.25 could add up to 8 without the limiter.
TEST(Mixer, GameAndAudioThreadsTradeCommandsWhileMixing) {
    Mixer mixer;
    auto clip = Sine(4800, 10);
    std::vector<int> voices;
    for (int i = 0; i < 32; ++i) voices.push_back(mixer.AcquireVoice());
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        std::vector<float> out(512 * 2);
        while (!done.load()) {
            mixer.Render(out.data(), 512);
            for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);
        }
    });
    uint32_t last = 0;
    for (int round = 0; round < 20000; ++round) {
        const int voice = voices[static_cast<size_t>(round % 32)];
        if (round % 3 == 2)
            mixer.Stop(voice);
        else
            last = mixer.Play(voice, clip.get(), 0.5f, 0.5f + 0.001f * static_cast<float>(round % 1000),
                              round % 2);
        // Also reaches voices that were stopped a moment ago, so a pitch change for a voice with
        // nothing new to play is part of the mix of commands.
        mixer.SetPitch(voice, 1.1f);
    }
    mixer.Play(voices[0], clip.get(), 1.0f, 4.0f, false);
    // Two plays in a row on one voice: the second replaces the first, perhaps before the audio
    // thread has seen either. Waiting on the second serial works because this play does not loop
    // and lasts only 4800 / 4 = 1200 frames.
    last = mixer.Play(voices[0], clip.get(), 1.0f, 4.0f, false);
    while (!mixer.HasFinished(voices[0], last)) std::this_thread::yield();
    // The audio thread leaves its loop only when it sees this flag, so it must be set before join.
    done.store(true);
    audioThread.join();
}

// ---- the audio output component on the virtual device ----

struct AudioOutputTest : ::testing::Test {
    // Declared before the audio system, so it is destroyed after it: members go in reverse order,
    // and the world outlives the system attached to it.
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};
    Engine::AudioOutput* output = nullptr;

    AudioOutputTest() {
        audio.Attach(test.world);
        output = test.Create("Speaker")->AddComponent<Engine::AudioOutput>();
    }
};

TEST_F(AudioOutputTest, PlaysFromThePlayCallUntilTheSoundWouldHaveEnded) {
    output->SetClip(Constant(24000));
    EXPECT_FALSE(output->IsPlaying());
    output->Play();
    EXPECT_TRUE(output->IsPlaying()) << "at once, before any mixing";
    // The clip is 24000 / 48000 = 0.5 s long, so 0.02 s are left here and the single frame that
    // follows finishes it. At pitch 2 the same sound lasts 0.25 s, hence the 0.24 s further down.
    test.RunFor(0.48f);
    EXPECT_TRUE(output->IsPlaying());
    EXPECT_NEAR(output->PlaybackTime(), 0.48f, 1e-4f);
    test.RunFrames(1);
    EXPECT_FALSE(output->IsPlaying());

    output->SetPitch(2.0f);
    output->Play();
    test.RunFor(0.24f);
    EXPECT_TRUE(output->IsPlaying());
    test.RunFrames(1);
    EXPECT_FALSE(output->IsPlaying());
}

TEST_F(AudioOutputTest, LoopsUntilStoppedAndStopsAtOnce) {
    output->SetClip(Constant(4800));
    output->SetLoop(true);
    output->Play();
    // Twenty times the clip's 0.1 s, so only looping can keep it playing.
    test.RunFor(2.0f);
    EXPECT_TRUE(output->IsPlaying());
    output->Stop();
    EXPECT_FALSE(output->IsPlaying());
    output->SetLoop(false);
    output->Play();
    test.RunFor(0.1f);
    EXPECT_FALSE(output->IsPlaying()) << "loop turned off before the play";
}

TEST_F(AudioOutputTest, NothingPlaysWithoutASoundOrAnAudioSystem) {
    // No clip has been set yet. The second Play below has a clip but no audio system, and both
    // must leave the output not playing, with nothing written to the log.
    output->Play();
    EXPECT_FALSE(output->IsPlaying());
    audio.Detach();
    {
        Engine::AudioSystem other(nullptr); // replaces the instance, then goes away
    }
    output->SetClip(Constant(48000));
    output->Play();
    EXPECT_FALSE(output->IsPlaying());
    test.RunFrames(3);
    EXPECT_TRUE(test.log.Empty());
}

TEST_F(AudioOutputTest, EachOutputIsItsOwnVoiceAndGivesItBackWhenDestroyed) {
    auto* second = test.Create("Other")->AddComponent<Engine::AudioOutput>();
    output->SetClip(Constant(48000));
    second->SetClip(Constant(48000));
    output->Play();
    second->Play();
    EXPECT_EQ(audio.GetMixer().VoicesInUse(), 2);
    test.world.Destroy(&second->Object());
    // Checked without running a frame in between, so the voice has to come back as part of Destroy
    // itself.
    EXPECT_EQ(audio.GetMixer().VoicesInUse(), 1);
    EXPECT_TRUE(output->IsPlaying());
}

} // namespace
