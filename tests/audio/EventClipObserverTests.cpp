/*
 * Takes an EventClipObserver through pitch climbs, random pitches and replay delays, checking what
 * it hands back. The tests build an EventAudioClip with Climbing, change the settings they care
 * about and only then wrap it in an observer. GetPitch is not a plain getter: a read can move the
 * climb on, so the number and order of reads are part of each test. The delay test instead runs
 * frames of chosen length through TestWorld and asks CanPlay between them.
 */
#include "audio/EventClipObserver.h"
#include "platform/audio/AudioClip.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using General::Audio::EventAudioClip;
using General::Audio::EventClipObserver;

// Both ends of the initial range are 1.0, so the climb has a known start and expected pitches can
// be written as constants. Tests that need a drawn start widen the range afterwards.
std::shared_ptr<EventAudioClip> Climbing(int steps, float stepValue, bool resets) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClips(
        {{std::make_shared<Engine::AudioClip>("c", 48000, 1, std::vector<float>(10, 0.1f)), "", false}});
    clip->SetPitchIncrements(true);
    clip->SetPitchInitialValueRange({1.0f, 1.0f});
    clip->SetPitchStepIncrementNumber(steps);
    clip->SetPitchStepIncrementValue(stepValue);
    clip->SetPitchResetsOnEndStep(resets);
    return clip;
}

struct ClimbCase {
    bool resets;
    // One entry per successive GetPitch call. Three steps of 0.1 give four pitches, 1.0 to 1.3,
    // because the start counts as one; the fifth read tells the cases apart, 1.0 when restarting
    // and 1.3 when holding.
    std::vector<float> pitches;
};

class PitchClimb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(PitchClimb, StepsThroughEveryPitchThenRestartsOrHolds) {
    Testing::TestWorld test;
    EventClipObserver observer(Climbing(3, 0.1f, GetParam().resets));
    for (float expected : GetParam().pitches) EXPECT_NEAR(observer.GetPitch(), expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AudioEvents, PitchClimb,
                         ::testing::Values(ClimbCase{true, {1.0f, 1.1f, 1.2f, 1.3f, 1.0f, 1.1f, 1.2f}},
                                           ClimbCase{false, {1.0f, 1.1f, 1.2f, 1.3f, 1.3f, 1.3f}}),
                         [](const ::testing::TestParamInfo<ClimbCase>& info) {
                             return std::string(info.param.resets ? "Restarts" : "Holds");
                         });

TEST(AudioEventObserver, ResetRestartsAClimbAndLeavesOtherEventsAlone) {
    Testing::TestWorld test;
    auto climbing = Climbing(3, 0.1f, true);
    climbing->SetPitchInitialValueRange({0.5f, 1.5f});
    EventClipObserver observer(climbing);
    observer.GetPitch();
    observer.GetPitch();
    // The step is already 2 although the second read returned only one increment above the base:
    // it points at the next pitch.
    ASSERT_EQ(observer.CurrentPitchIncrementStep(), 2);
    observer.ResetPitchIncrementSteps();
    EXPECT_EQ(observer.CurrentPitchIncrementStep(), 0);
    // The base is drawn from the range, so it can only be bounded here; the next read must then
    // return exactly that base.
    const float base = observer.PitchInitialValue();
    EXPECT_GE(base, 0.5f);
    EXPECT_LE(base, 1.5f);
    EXPECT_FLOAT_EQ(observer.GetPitch(), base);

    auto flat = Climbing(3, 0.1f, true);
    flat->SetPitchIncrements(false);
    // 0.7 differs from the expected 1.0, so an initial value used without a climb would show.
    flat->SetPitchInitialValueRange({0.7f, 0.7f});
    EventClipObserver plain(flat);
    plain.ResetPitchIncrementSteps();
    EXPECT_EQ(plain.CurrentPitchIncrementStep(), 0);
    EXPECT_FLOAT_EQ(plain.GetPitch(), 1.0f); // no climb: the recorded speed
}

TEST(AudioEventObserver, RandomPitchWinsAndNeverAdvancesTheClimb) {
    Testing::TestWorld test;
    auto clip = Climbing(3, 0.1f, true);
    clip->SetPitchRandomizes(true);
    clip->SetRandomPitchRange({2.0f, 3.0f});
    EventClipObserver observer(clip);
    // Both start outside 2.0 to 3.0, so the first draw replaces them.
    float lowest = 10.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float pitch = observer.GetPitch();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 3.0f);
    // A fixed pitch inside the range would pass the two bounds but give a spread of 0.
    EXPECT_GT(highest - lowest, 0.5f);
    EXPECT_EQ(observer.CurrentPitchIncrementStep(), 0);
}

TEST(AudioEventObserver, ReplayDelayCountsStrictlyOnTheScaledClock) {
    Testing::TestWorld test;
    auto clip = Climbing(0, 0.0f, true);
    clip->SetDelaysBeforeReplay(true);
    clip->SetDelayBeforeReplay(0.5f);
    EventClipObserver observer(clip);

    test.RunFrames(25); // 0.5 s after launch: the clock has not passed the delay yet
    EXPECT_FALSE(observer.CanPlay());
    test.RunFrames(1, 0.01f);
    EXPECT_TRUE(observer.CanPlay());

    observer.OnPlayed();
    test.RunFrames(50, 0.01f);
    EXPECT_FALSE(observer.CanPlay()) << "exactly the delay later";
    test.RunFrames(1, 0.01f);
    EXPECT_TRUE(observer.CanPlay());

    observer.OnPlayed();
    Engine::Time::SetTimeScale(0.5f);
    test.RunFrames(75, 0.01f); // 0.75 real seconds are 0.375 scaled ones
    EXPECT_FALSE(observer.CanPlay());
    // 30 more frames add 0.15 scaled seconds: 0.375 + 0.15 = 0.525, past the 0.5 delay.
    test.RunFrames(30, 0.01f);
    EXPECT_TRUE(observer.CanPlay());
}

} // namespace
