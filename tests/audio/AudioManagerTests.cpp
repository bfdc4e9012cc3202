/*
 * Checks how the audio manager hands a pool's outputs to sound events, on a world and a virtual
 * device that need no speaker. Each test describes its events as assets made in code, builds a
 * pool and a manager from them, then plays and stops events while it steps the world's time by
 * hand. Sounds, fades and replay delays move on only in those steps, so the results follow from
 * the durations written in each test. An output is known by its place in the manager's list of
 * sources, and most checks compare the output that Play returns with the one at the expected
 * index.
 */
#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "support/AudioTestSupport.h"
#include "support/TestWorld.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using General::Audio::AudioManager;
using General::Audio::Enums;
using General::Audio::EventAudioClip;
using General::Audio::EventAudioSource;
using Type = Enums::EventClipType;

// Every sample is 0.25, so the level in the mix can be worked out exactly. Half a second is 24000
// samples of one channel.
std::shared_ptr<const Engine::AudioClip> Tone(float seconds) {
    return std::make_shared<Engine::AudioClip>(
        "tone", 48000, 1, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f));
}

// Makes an asset with a single half-second tone and no credits. The edit runs last, so a test can
// replace any of these settings, the clips included.
std::shared_ptr<const EventAudioClip> Asset(Type type, std::function<void(EventAudioClip&)> edit = {}) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClipType(type);
    clip->SetClips({{Tone(0.5f), "", false}});
    if (edit) edit(*clip);
    return clip;
}

// Used as an edit for sounds that must not end by themselves while a test counts busy outputs.
void Looping(EventAudioClip& clip) { clip.SetLoops(true); }

// A headless world with the virtual audio device, a pool of audio sources and a manager.
struct AudioManagerTest : ::testing::Test {
    // Declared before the audio system, so the world is there when the system is attached to it
    // and is destroyed after it.
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};

    AudioManagerTest() { audio.Attach(test.world); }

    // The pool goes into the world before the manager is created, because the manager takes its
    // sources from it. The number of sources is therefore the number of outputs a test has to
    // share out.
    AudioManager* Build(std::vector<std::shared_ptr<const EventAudioClip>> clips, int sources) {
        Engine::SceneObject* pools = test.Create("Pools");
        pools->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(sources)});
        return Quillfen::Content::AudioContent::CreateAudioManager(test.world, std::move(clips));
    }
    static Engine::AudioOutput* Output(AudioManager* manager, int index) {
        return manager->Sources()[static_cast<size_t>(index)]->Source();
    }
};

TEST_F(AudioManagerTest, TakesTheWholePoolAndDropsRequestsWhenEveryOutputIsBusy) {
    AudioManager* manager = Build({Asset(Type::AmbientMusic, Looping)}, 3);
    ASSERT_EQ(manager->Sources().size(), 3u);
    // The sounds loop, so none of the three outputs comes free and the fourth request has nowhere
    // to go.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->Play(Type::AmbientMusic), Output(manager, i));
    EXPECT_EQ(manager->Play(Type::AmbientMusic), nullptr);
    test.RunFrames(5);
    // The dropped request has not cut off any sound that was already playing.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Output(manager, i)->IsPlaying()) << i;
}

TEST_F(AudioManagerTest, ReusesFreeOutputsLowestIndexFirst) {
    AudioManager* manager = Build({Asset(Type::AmbientMusic, Looping)}, 4);
    for (int i = 0; i < 3; ++i) manager->Play(Type::AmbientMusic);
    // Output 2 is freed before output 0. Getting 0 first therefore shows that the index decides,
    // not the order in which outputs came free.
    Output(manager, 2)->Stop();
    Output(manager, 0)->Stop();
    EXPECT_EQ(manager->Play(Type::AmbientMusic), Output(manager, 0));
    EXPECT_EQ(manager->Play(Type::AmbientMusic), Output(manager, 2));
    // Output 3 has not been used yet and comes last because its index is the highest.
    EXPECT_EQ(manager->Play(Type::AmbientMusic), Output(manager, 3));
}

TEST_F(AudioManagerTest, AnOutputDestroyedByOthersIsPassedOver) {
    AudioManager* manager = Build({Asset(Type::AmbientMusic, Looping)}, 3);
    // Fetched before the destruction, so the comparison below does not depend on how the list
    // looks afterwards.
    Engine::AudioOutput* second = Output(manager, 1);
    test.world.Destroy(&Output(manager, 0)->Object());
    // One frame lets the destruction take effect. The lost source keeps its place in the list, so
    // the next output is still at index 1.
    test.RunFrames(1);
    EXPECT_EQ(manager->Play(Type::AmbientMusic), second);
    EXPECT_EQ(manager->GetPlayingSource(Type::AmbientMusic), manager->Sources()[1].Get());
}

TEST_F(AudioManagerTest, FindsAndStopsOnlyTheFirstOutputPlayingAnEvent) {
    AudioManager* manager =
        Build({Asset(Type::AmbientSounds, Looping), Asset(Type::GameSoundtrack, Looping)}, 6);
    // All six outputs are taken first, and then 5 and 2 are freed. The two soundtrack starts can
    // therefore only land on 2 and 5, in that order.
    for (int i = 0; i < 6; ++i) manager->Play(Type::AmbientSounds);
    Output(manager, 5)->Stop();
    Output(manager, 2)->Stop();
    EXPECT_EQ(manager->GetPlayingSource(Type::GameSoundtrack), nullptr);
    manager->Play(Type::GameSoundtrack);
    manager->Play(Type::GameSoundtrack);

    EXPECT_EQ(manager->GetPlayingSource(Type::GameSoundtrack), manager->Sources()[2].Get());
    // Stops the one at index 2. The same event on output 5 plays on and becomes the one that the
    // next search finds.
    manager->Stop(Type::GameSoundtrack);
    EXPECT_FALSE(Output(manager, 2)->IsPlaying());
    EXPECT_TRUE(Output(manager, 5)->IsPlaying());
    EXPECT_EQ(manager->GetPlayingSource(Type::GameSoundtrack), manager->Sources()[5].Get());
    EXPECT_EQ(manager->GetPlayingSource(Type::GunUnlock), nullptr) << "an event without an asset";
}

TEST_F(AudioManagerTest, AShortSoundFreesItsOutputWhenItEnds) {
    AudioManager* manager = Build({Asset(Type::GunUnlock)}, 2);
    Engine::AudioOutput* output = manager->Play(Type::GunUnlock);
    // The tone lasts 0.5 seconds: after 0.48 it still holds its output, and the next frame takes
    // it to its end.
    test.RunFor(0.48f);
    EXPECT_EQ(manager->GetPlayingSource(Type::GunUnlock), manager->Sources()[0].Get());
    test.RunFrames(1);
    EXPECT_FALSE(output->IsPlaying());
    EXPECT_EQ(manager->GetPlayingSource(Type::GunUnlock), nullptr);
    EXPECT_EQ(manager->Play(Type::GunUnlock), output);
}

TEST_F(AudioManagerTest, AFadeOutKeepsTheOutputBusyForItsScaledLength) {
    AudioManager* manager = Build({Asset(Type::AmbientMusic,
                                         [](EventAudioClip& clip) {
                                             clip.SetLoops(true);
                                             clip.SetVolume(0.8f);
                                             clip.SetFadeEnds(true);
                                             clip.SetStopFadeDuration(1.0f);
                                         })},
                                  2);
    Engine::AudioOutput* output = manager->Play(Type::AmbientMusic);
    test.RunFrames(3);
    // The fade of 1 second is measured in scaled time, so at half speed it takes 2 real seconds.
    Engine::Time::SetTimeScale(0.5f);
    manager->Stop(Type::AmbientMusic);
    test.RunFor(1.0f); // half a scaled second
    EXPECT_TRUE(output->IsPlaying());
    // Half of the fade is over, so half of the 0.8 volume is left.
    EXPECT_NEAR(output->Volume(), 0.4f, 0.02f);
    // Now 1.94 real seconds, or 0.97 scaled ones, have passed and the fade is just short of its
    // end. The 0.1 further down brings it to 1.02 and over it.
    test.RunFor(0.94f);
    EXPECT_TRUE(output->IsPlaying());
    EXPECT_EQ(manager->Play(Type::AmbientMusic), Output(manager, 1)) << "a fading output is busy";
    test.RunFor(0.1f);
    EXPECT_FALSE(output->IsPlaying());
    EXPECT_FLOAT_EQ(output->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, AFadeInStartsSilentAndEndsOnTheAssetVolume) {
    AudioManager* manager = Build({Asset(Type::GameSoundtrack,
                                         [](EventAudioClip& clip) {
                                             clip.SetLoops(true);
                                             clip.SetVolume(0.6f);
                                             clip.SetFadeStarts(true);
                                             clip.SetStartFadeDuration(2.0f);
                                         })},
                                  1);
    Engine::AudioOutput* output = manager->Play(Type::GameSoundtrack);
    EXPECT_FLOAT_EQ(output->Volume(), 0.0f);
    test.RunFor(1.0f);
    // One of the two seconds has passed, which gives half of 0.6. The tolerance leaves room for
    // the length of a frame.
    EXPECT_NEAR(output->Volume(), 0.3f, 0.02f);
    test.RunFor(1.1f);
    // At 2.1 seconds the fade is over. The volume rests exactly on the asset's 0.6 and has not run
    // past it.
    EXPECT_FLOAT_EQ(output->Volume(), 0.6f);
    EXPECT_FALSE(manager->Sources()[0]->IsFading());
    EXPECT_TRUE(output->IsPlaying());
}

// With a duration of 0, progress worked out as time over duration would divide by zero. The mixed
// samples are therefore inspected as well as the volume, since one value that is not finite would
// spoil the output.
TEST_F(AudioManagerTest, FadesOfNoLengthAreInstantAndTheMixStaysSound) {
    AudioManager* manager = Build({Asset(Type::GameSoundtrack,
                                         [](EventAudioClip& clip) {
                                             clip.SetLoops(true);
                                             clip.SetVolume(0.6f);
                                             clip.SetFadeStarts(true);
                                             clip.SetStartFadeDuration(0.0f);
                                             clip.SetFadeEnds(true);
                                             clip.SetStopFadeDuration(0.0f);
                                         })},
                                  1);
    std::vector<float> mixed;
    // The cast to a reference throws if the device is another kind, so the test cannot go on with
    // an empty recording.
    dynamic_cast<Engine::VirtualAudioDevice&>(audio.Device())
        .SetListener([&](const float* samples, int frames) {
            // The mix is in stereo, with two floats to a frame.
            mixed.insert(mixed.end(), samples, samples + static_cast<size_t>(frames) * 2);
        });
    Engine::AudioOutput* output = manager->Play(Type::GameSoundtrack);
    EXPECT_FLOAT_EQ(output->Volume(), 0.6f) << "at the asset volume from the start";
    test.RunFrames(5);
    EXPECT_FLOAT_EQ(output->Volume(), 0.6f);
    EXPECT_FALSE(manager->Sources()[0]->IsFading());
    ASSERT_FALSE(mixed.empty());
    for (float sample : mixed) ASSERT_TRUE(std::isfinite(sample));
    // The constant tone of 0.25 at a volume of 0.6 must come out as 0.15.
    EXPECT_NEAR(mixed.back(), 0.25f * 0.6f, 1e-4f);

    manager->Stop(Type::GameSoundtrack);
    EXPECT_FALSE(output->IsPlaying()) << "stopped at once";
    EXPECT_FALSE(manager->Sources()[0]->IsFading());
}

TEST_F(AudioManagerTest, AStartRefusedByTheReplayDelayReturnsAnOutputThatStaysFree) {
    AudioManager* manager = Build({Asset(Type::BulletTravel,
                                         [](EventAudioClip& clip) {
                                             clip.SetDelaysBeforeReplay(true);
                                             clip.SetDelayBeforeReplay(0.5f);
                                             // Two seconds long, so the first sound still plays
                                             // when the second is asked for. The refused request
                                             // is then handed a different output.
                                             clip.SetClips({{Tone(2.0f), "Someone\\nSomething", true}});
                                         })},
                                  3);
    int announced = 0;
    manager->OnDisplayInfo.Subscribe([&](const std::string&) { ++announced; });
    // A refusal still returns an output and not null. The delay holds even for the very first
    // play, because the clock starts at zero and 0.5 seconds have not gone by.
    EXPECT_FALSE(manager->Play(Type::BulletTravel)->IsPlaying()) << "the clock has not passed the delay yet";
    test.RunFor(0.6f);
    Engine::AudioOutput* first = manager->Play(Type::BulletTravel);
    ASSERT_TRUE(first->IsPlaying());
    // Only 0.2 seconds after the start, which is inside the delay. The wait of 0.32 below makes it
    // 0.52 and lets the next start through.
    test.RunFor(0.2f);
    Engine::AudioOutput* refused = manager->Play(Type::BulletTravel);
    ASSERT_NE(refused, nullptr);
    EXPECT_NE(refused, first);
    EXPECT_FALSE(refused->IsPlaying());
    // The refused starts must not show the credits: one sound started, so one announcement.
    EXPECT_EQ(announced, 1);
    test.RunFor(0.32f);
    EXPECT_TRUE(manager->Play(Type::BulletTravel)->IsPlaying());
}

// A cap of 2 voices holds for shots alone. The pool has room to spare, so a reused output is the
// work of the cap and not of a shortage.
TEST_F(AudioManagerTest, AStartBeyondTheEventsCapTakesOverTheOutputItStartedLongestAgo) {
    AudioManager* manager =
        Build({Asset(Type::BulletShoot, [](EventAudioClip& clip) { clip.SetMaxVoices(2); }),
               Asset(Type::GruntKill)},
              5);
    EXPECT_EQ(manager->Play(Type::BulletShoot), Output(manager, 0));
    EXPECT_EQ(manager->Play(Type::GruntKill), Output(manager, 1));
    // Frames pass between the starts so that one voice is clearly older than the other.
    test.RunFrames(3);
    EXPECT_EQ(manager->Play(Type::BulletShoot), Output(manager, 2));
    test.RunFrames(3);
    EXPECT_EQ(manager->Play(Type::BulletShoot), Output(manager, 0)) << "restarted, though 3 and 4 are free";
    test.RunFrames(1);
    // Restarting put output 0 back to its beginning, so it is now behind output 2, which has
    // become the older voice.
    EXPECT_LT(Output(manager, 0)->PlaybackTime(), Output(manager, 2)->PlaybackTime());
    EXPECT_EQ(Testing::PlayingCount(*manager, Type::BulletShoot), 2);
    EXPECT_EQ(manager->Play(Type::BulletShoot), Output(manager, 2)) << "now the one started longest ago";
    EXPECT_EQ(manager->Play(Type::GruntKill), Output(manager, 3)) << "an event without a cap";
    EXPECT_EQ(Testing::PlayingCount(*manager, Type::BulletShoot), 2);
    EXPECT_FALSE(Output(manager, 4)->IsPlaying());
}

TEST_F(AudioManagerTest, AStartBeyondTheCapThatTheReplayDelayRefusesCutsNothingOff) {
    AudioManager* manager = Build({Asset(Type::ShieldHit,
                                         [](EventAudioClip& clip) {
                                             clip.SetMaxVoices(1);
                                             clip.SetDelaysBeforeReplay(true);
                                             clip.SetDelayBeforeReplay(0.3f);
                                         })},
                                  2);
    // Gets past the 0.3 second delay, which would otherwise refuse the first play as well.
    test.RunFor(0.4f);
    Engine::AudioOutput* playing = manager->Play(Type::ShieldHit);
    test.RunFor(0.2f);
    // At the cap, the output that would have been taken over is returned, but the delay refuses
    // the start, so its sound has to run on untouched.
    EXPECT_EQ(manager->Play(Type::ShieldHit), playing);
    test.RunFrames(1);
    EXPECT_GT(playing->PlaybackTime(), 0.2f) << "not restarted";
    EXPECT_FALSE(Output(manager, 1)->IsPlaying());
    // More than 0.5 seconds have now passed since the start, well over the delay.
    test.RunFor(0.3f);
    EXPECT_EQ(manager->Play(Type::ShieldHit), playing);
    test.RunFrames(1);
    EXPECT_LT(playing->PlaybackTime(), 0.1f) << "past the delay it starts again";
    EXPECT_FALSE(Output(manager, 1)->IsPlaying());
}

TEST_F(AudioManagerTest, TheFirstAssetOfAnEventWinsAndTheDuplicateIsReported) {
    auto first = Asset(Type::GunUnlock);
    auto second = Asset(Type::GunUnlock);
    // Another event stands between the two, so the duplicate has to be found without being next to
    // the first.
    AudioManager* manager = Build({first, Asset(Type::PlayerHit), second}, 2);
    EXPECT_EQ(
        test.log.Count(Engine::LogLevel::Error, "AudioManager: Multiple entries for Event Type: GunUnlock"),
        1);
    EXPECT_EQ(test.log.lines.size(), 1u);
    // Both assets hold the same kind of tone, but each has its own clip object, so comparing the
    // pointers tells which one plays.
    EXPECT_EQ(manager->Play(Type::GunUnlock)->Clip(), first->Clips()[0].AudioClip);
}

TEST_F(AudioManagerTest, AnnouncesCreditsExactlyOncePerStart) {
    // The doubled backslash puts a backslash and the letter n into the text, not a line break.
    // Subscribers must receive it just like that.
    const std::string credits = "Quillfen Synth Ensemble\\nSawblade Run";
    AudioManager* manager = Build({Asset(Type::GameSoundtrack,
                                         [&](EventAudioClip& clip) {
                                             clip.SetLoops(true);
                                             clip.SetClips({{Tone(1.0f), credits, true}});
                                         }),
                                   Asset(Type::AmbientSounds,
                                         [](EventAudioClip& clip) {
                                             clip.SetClips({{Tone(1.0f), "not shown", false}});
                                         })},
                                  3);
    std::vector<std::string> heard;
    manager->OnDisplayInfo.Subscribe([&](const std::string& text) { heard.push_back(text); });
    manager->Play(Type::GameSoundtrack);
    manager->Play(Type::AmbientSounds);
    // The count must not grow while the sound merely plays on.
    test.RunFrames(10);
    EXPECT_EQ(heard, std::vector<std::string>{credits});
    manager->Stop(Type::GameSoundtrack);
    manager->Play(Type::GameSoundtrack);
    // Stopping and starting again is a new start, so the credits are shown a second time.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioManagerTest, UnknownEventsDoNothingAndSayNothing) {
    AudioManager* manager = Build({Asset(Type::PlayerHit)}, 2);
    EXPECT_EQ(manager->Play(Type::ShieldHit), nullptr);
    manager->Stop(Type::ShieldHit);
    manager->ResetPitch(Type::ShieldHit);
    // A number outside the enum must be refused like an event that has no asset.
    EXPECT_EQ(manager->Play(static_cast<Type>(99)), nullptr);
    EXPECT_TRUE(test.log.Empty());
}

TEST_F(AudioManagerTest, PitchClimbsAcrossPlaysUntilReset) {
    AudioManager* manager = Build({Asset(Type::GruntKill,
                                         [](EventAudioClip& clip) {
                                             clip.SetPitchIncrements(true);
                                             // A range from 1 to 1 fixes the first pitch, so the
                                             // steps can be checked exactly: 1, 1.25 and 1.5.
                                             clip.SetPitchInitialValueRange({1.0f, 1.0f});
                                             clip.SetPitchStepIncrementNumber(4);
                                             clip.SetPitchStepIncrementValue(0.25f);
                                         }),
                                   Asset(Type::SpikeKill,
                                         [](EventAudioClip& clip) {
                                             clip.SetPitchIncrements(true);
                                             clip.SetPitchInitialValueRange({1.0f, 1.0f});
                                             clip.SetPitchStepIncrementNumber(4);
                                             clip.SetPitchStepIncrementValue(0.25f);
                                         })},
                                  4);
    EXPECT_FLOAT_EQ(manager->Play(Type::GruntKill)->Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(manager->Play(Type::GruntKill)->Pitch(), 1.25f);
    EXPECT_FLOAT_EQ(manager->Play(Type::GruntKill)->Pitch(), 1.5f);
    // Moves the second event one step up, so the reset of the first can be seen to leave it where
    // it is.
    manager->Play(Type::SpikeKill);
    manager->ResetPitch(Type::GruntKill);
    EXPECT_EQ(manager->Observer(Type::GruntKill)->CurrentPitchIncrementStep(), 0);
    EXPECT_EQ(manager->Observer(Type::SpikeKill)->CurrentPitchIncrementStep(), 1);
    // Unlike ResetPitch, this takes no event and reaches the one that was left at step 1.
    manager->ResetSources();
    EXPECT_EQ(manager->Observer(Type::SpikeKill)->CurrentPitchIncrementStep(), 0);
    EXPECT_TRUE(Output(manager, 0)->IsPlaying()) << "resetting pitches leaves the outputs alone";
}

TEST_F(AudioManagerTest, AClimbMadeInCodeFromPitchZeroStillEndsItsSounds) {
    // The climb's default range is 0 to 0; only the asset loader refuses that.
    AudioManager* manager =
        Build({Asset(Type::GruntKill, [](EventAudioClip& clip) { clip.SetPitchIncrements(true); })}, 1);
    Engine::AudioOutput* output = manager->Play(Type::GruntKill);
    ASSERT_NE(output, nullptr);
    EXPECT_GT(output->Pitch(), 0.0f);
    // The longest that the half-second tone can last is at the lowest pitch the mixer allows, 0.5
    // / MIN_PITCH, and 0.1 is added as a margin. At a pitch of exactly zero it would not advance
    // and would hold its output for good.
    test.RunFor(0.5f / Engine::Mixer::MIN_PITCH + 0.1f);
    EXPECT_FALSE(output->IsPlaying());
    EXPECT_EQ(manager->Play(Type::GruntKill), output) << "the output is free again";
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAtOnce) {
    AudioManager* manager = Build({Asset(Type::PlayerHit)}, 2);
    General::Audio::AudioManager* second =
        Quillfen::Content::AudioContent::CreateAudioManager(test.world, {Asset(Type::PlayerHit)});
    // Checked without running a frame, so the second manager must have gone during its own
    // creation.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(AudioManager::Instance(), manager);
    // The first manager still has its sources and can play after the second has gone.
    EXPECT_NE(manager->Play(Type::PlayerHit), nullptr);
}

} // namespace
