/*
 * Tests the run-long master, music and effects volumes and the duck, by playing a steady tone
 * through an audio manager on a test world. Two tests render the mixer's output and compare sample
 * levels, so they see what is applied to the whole mix. The third reads an output's own volume,
 * where the event's volume and the group's meet. The volumes are static and outlive a manager, so
 * they have to be put back to full and unducked after use.
 */
#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using General::Audio::AudioManager;
using General::Audio::EventAudioClip;
using Type = General::Audio::Enums::EventClipType;

constexpr float TONE = 0.2f;

std::shared_ptr<const EventAudioClip> ClipAsset(Type type, bool fadesOut = false) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClipType(type);
    // 48000 * 4 mono samples at 48000 Hz make four seconds of one constant value, so any sample
    // shows the gain.
    clip->SetClips(
        {{std::make_shared<Engine::AudioClip>("tone", 48000, 1, std::vector<float>(48000 * 4, TONE)), "",
          false}});
    clip->SetLoops(true);
    if (fadesOut) {
        clip->SetFadeEnds(true);
        clip->SetStopFadeDuration(1.0f);
    }
    return clip;
}

// The run-long volumes are the player's: each test leaves them as it found them.
struct AudioVolumesTest : ::testing::Test {
    // Declared ahead of the audio system, so the world is destroyed after it.
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};
    AudioManager* manager = nullptr;

    AudioVolumesTest() {
        audio.Attach(test.world);
        test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(4)});
        manager = Quillfen::Content::AudioContent::CreateAudioManager(
            test.world, {ClipAsset(Type::GameSoundtrack, true), ClipAsset(Type::GruntKill)});
    }
    ~AudioVolumesTest() override {
        // These setters are static, so a value left here would scale the sound of the tests that
        // run next in the same process.
        AudioManager::SetMasterVolume(1.0f);
        AudioManager::SetMusicVolume(1.0f);
        AudioManager::SetEffectsVolume(1.0f);
        AudioManager::SetDucked(false);
        audio.Detach();
    }

    // What the speaker gets now, as a share of the tone.
    float Level() {
        std::vector<float> out(2048 * Engine::Mixer::CHANNELS);
        audio.GetMixer().Render(out.data(), 2048);
        // The tone is flat, so the last sample stands for the block: a sample of 0.1 gives 0.1 /
        // 0.2 = 0.5.
        return std::fabs(out.back()) / TONE;
    }
};

} // namespace

TEST_F(AudioVolumesTest, TheMasterVolumeAndTheDuckScaleTheWholeMix) {
    manager->Play(Type::GruntKill);
    // Taken as the baseline, so other fixed gains on the way to the speaker cancel out of the
    // comparisons below.
    const float full = Level();
    ASSERT_GT(full, 0.0f);
    AudioManager::SetMasterVolume(0.5f);
    EXPECT_NEAR(Level(), full * 0.5f, 1e-4f);
    AudioManager::SetDucked(true);
    // The duck multiplies the master volume rather than replacing it, which is why lifting it has
    // to lead back to half.
    EXPECT_NEAR(Level(), full * 0.5f * AudioManager::DUCKED_VOLUME, 1e-4f);
    AudioManager::SetDucked(false);
    EXPECT_NEAR(Level(), full * 0.5f, 1e-4f);
}

// The settings are read at start-up, before the sound may be there.
TEST(AudioVolumes, AMasterVolumeSetBeforeTheSoundSystemIsThereReachesItsMixerWhenTheManagerWakes) {
    AudioManager::SetMasterVolume(0.25f);
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};
    audio.Attach(test.world);
    test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
        std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(1)});
    AudioManager* manager =
        Quillfen::Content::AudioContent::CreateAudioManager(test.world, {ClipAsset(Type::GruntKill)});
    manager->Play(Type::GruntKill);
    std::vector<float> out(2048 * Engine::Mixer::CHANNELS);
    audio.GetMixer().Render(out.data(), 2048);
    // Kept before the second render overwrites the buffer with the full-volume level it is
    // compared with.
    const float quarter = std::fabs(out.back());
    // Gives the reference level and also restores the static volume, since no fixture does so
    // here.
    AudioManager::SetMasterVolume(1.0f);
    audio.GetMixer().Render(out.data(), 2048);
    EXPECT_GT(quarter, 0.0f);
    EXPECT_NEAR(quarter, std::fabs(out.back()) * 0.25f, 1e-5f);
    audio.Detach();
}

// A fade works on the event's volume; the output plays it times the group's.
TEST_F(AudioVolumesTest, AFadeOutUnderAGroupVolumeFallsFromTheLoweredLevelAndTheEventKeepsItsOwn) {
    Engine::AudioOutput* music = manager->Play(Type::GameSoundtrack);
    AudioManager::SetMusicVolume(0.4f);
    ASSERT_FLOAT_EQ(music->Volume(), 0.4f);
    manager->Stop(Type::GameSoundtrack);
    // Half of the one-second fade: the event's volume goes from 1 to about 0.5, with the tolerance
    // taking up the frame steps.
    test.RunFor(0.5f);
    const float halfWay = manager->Sources()[0]->Volume();
    EXPECT_NEAR(halfWay, 0.5f, 0.05f) << "the event's own volume, half faded";
    // About 0.5 * 0.4 = 0.2. The event's volume must not take in the group's, or the group would
    // count twice.
    EXPECT_FLOAT_EQ(music->Volume(), halfWay * 0.4f);
    AudioManager::SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(music->Volume(), halfWay) << "a change reaches a fading output too";
    // 0.5 + 0.6 = 1.1 seconds in all, just past the fade's end, where the output has to stop
    // although the clip loops.
    test.RunFor(0.6f);
    EXPECT_FALSE(music->IsPlaying());
}
