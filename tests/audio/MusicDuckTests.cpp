/*
 * Tests how music is lowered for blasts and bullet time, first on the bare gain calculator and
 * then through a playing audio manager. The calculator tests step time by hand at chosen frame
 * rates and read the gain. The manager tests play event sounds, run the world and compare the
 * music output's volume with that of a looping shot sound, which must stay untouched. Times are
 * chosen to land inside the hold, on the way back or well after it.
 */
#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "audio/MusicDuck.h"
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
using General::Audio::MusicDuck;
using Type = General::Audio::Enums::EventClipType;

// The gain after `seconds` at `fps` frames per second.
float After(MusicDuck& duck, float seconds, float fps) {
    // Rounded to whole frames, so the time run can differ a little: 0.9 s at 144 fps is 129.6, run
    // as 130 frames.
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) duck.Advance(1.0f / fps);
    return duck.Gain();
}

TEST(MusicDuck, ABlastLowersTheMusicAtOnceHoldsItAndLetsItBackUpSmoothly) {
    MusicDuck duck;
    EXPECT_FALSE(duck.IsActive());
    duck.OnBlast();
    EXPECT_FLOAT_EQ(duck.Gain(), MusicDuck::BLAST_GAIN);
    // Stops 0.05 s, or three frames, short of the hold's end, so the gain must not have begun to
    // rise.
    EXPECT_FLOAT_EQ(After(duck, MusicDuck::BLAST_HOLD - 0.05f, 60.0f), MusicDuck::BLAST_GAIN);
    float previous = duck.Gain();
    float largestRise = 0.0f;
    // Four seconds of frames cover the rest of the hold and the whole return, so the gain must end
    // at exactly 1.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        const float gain = duck.Advance(1.0f / 60.0f);
        ASSERT_GE(gain, previous) << "frame " << frame;
        largestRise = std::max(largestRise, gain - previous);
        previous = gain;
    }
    EXPECT_FLOAT_EQ(duck.Gain(), 1.0f);
    EXPECT_FALSE(duck.IsActive());
    // A jump straight back to 1 would also pass the rising check above; this bound on a single
    // frame's rise rules it out.
    EXPECT_LT(largestRise, 0.03f) << "no audible step on the way back";
}

TEST(MusicDuck, TheReturnTakesAsLongAtAnyFrameRate) {
    MusicDuck slow, fast;
    slow.OnBlast();
    fast.OnBlast();
    // 27 frames at 30 fps and 130 at 144 fps cover 0.9 s and about 0.903 s; the tolerance covers
    // that difference.
    EXPECT_NEAR(After(slow, 0.9f, 30.0f), After(fast, 0.9f, 144.0f), 2e-3f);
    // The gain must be partway back at this moment, or the comparison would only match two flat
    // stretches.
    EXPECT_GT(slow.Gain(), MusicDuck::BLAST_GAIN);
    EXPECT_LT(slow.Gain(), 1.0f);
}

TEST(MusicDuck, BulletTimeHoldsTheMusicDownUntilItEndsAndABlastInItGoesLower) {
    MusicDuck duck;
    duck.SetBulletTime(true);
    // Bullet time has no hold to run out: five seconds later the gain still rests at its level.
    EXPECT_FLOAT_EQ(After(duck, 5.0f, 60.0f), MusicDuck::BULLET_TIME_GAIN);
    duck.OnBlast();
    EXPECT_FLOAT_EQ(duck.Gain(), MusicDuck::BLAST_GAIN);
    EXPECT_FLOAT_EQ(After(duck, 4.0f, 60.0f), MusicDuck::BULLET_TIME_GAIN) << "back to bullet time's level";
    duck.SetBulletTime(false);
    EXPECT_FLOAT_EQ(After(duck, 4.0f, 60.0f), 1.0f);
    // Reset has to drop the bullet time state too, not just the gain, or the duck would stay
    // active.
    duck.SetBulletTime(true);
    duck.Reset();
    EXPECT_FLOAT_EQ(duck.Gain(), 1.0f);
    EXPECT_FALSE(duck.IsActive());
}

std::shared_ptr<const EventAudioClip> Asset(Type type, bool loops) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClipType(type);
    clip->SetClips(
        {{std::make_shared<Engine::AudioClip>("tone", 48000, 1, std::vector<float>(48000, 0.2f)), "", false}});
    clip->SetLoops(loops);
    // Not 1, so that an expected value such as 0.8 * BLAST_GAIN shows that the duck multiplies the
    // event's volume instead of replacing it.
    clip->SetVolume(0.8f);
    return clip;
}

struct MusicUnderTheGameTest : ::testing::Test {
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};
    AudioManager* manager = nullptr;
    Engine::AudioOutput* music = nullptr;
    // The control: it loops beside the music at the same volume and shows that the duck leaves
    // other sounds alone.
    Engine::AudioOutput* shots = nullptr;

    MusicUnderTheGameTest() {
        audio.Attach(test.world);
        test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(6)});
        // The soundtrack and the shots loop because their clip lasts one second while the tests
        // run for several; the other events play once.
        manager = Quillfen::Content::AudioContent::CreateAudioManager(
            test.world, {Asset(Type::GameSoundtrack, true), Asset(Type::BulletShoot, true),
                         Asset(Type::PlayerHit, false), Asset(Type::BulletTimeStart, false),
                         Asset(Type::BulletTimeEnd, false)});
        // An empty scene, there only so that a test can leave the current one.
        test.world.Scenes().Register("Next", [](Engine::Runtime&) {});
        music = manager->Play(Type::GameSoundtrack);
        shots = manager->Play(Type::BulletShoot);
        test.RunFrames(1);
    }
    ~MusicUnderTheGameTest() override { audio.Detach(); }
};

} // namespace

TEST_F(MusicUnderTheGameTest, TheMusicAloneMakesWayForABlastAndComesBack) {
    ASSERT_FLOAT_EQ(music->Volume(), 0.8f);
    manager->Play(Type::PlayerHit);
    // No frame has run since Play, so the duck must reach the output within the call itself.
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f * MusicDuck::BLAST_GAIN) << "on the same frame";
    EXPECT_FLOAT_EQ(shots->Volume(), 0.8f);
    test.RunFor(0.3f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f * MusicDuck::BLAST_GAIN);
    // 1.3 s after the hit the hold is over and the music is rising; at 4.3 s it must be fully
    // back.
    test.RunFor(1.0f);
    EXPECT_GT(music->Volume(), 0.8f * MusicDuck::BLAST_GAIN);
    test.RunFor(3.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    // Called directly, without playing a clip, and the effect on the music must be the same.
    manager->OnBlastPlayed();
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f * MusicDuck::BLAST_GAIN) << "a blast that is no audio event";
    EXPECT_FLOAT_EQ(shots->Volume(), 0.8f);
}

TEST_F(MusicUnderTheGameTest, BulletTimeLowersTheMusicFromItsStartSoundToItsEndSound) {
    manager->Play(Type::BulletTimeStart);
    // Far longer than the one-second start sound, so the duck must last until the end event and
    // not just as long as the clip.
    test.RunFor(5.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f * MusicDuck::BULLET_TIME_GAIN);
    manager->Play(Type::BulletTimeEnd);
    test.RunFor(4.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
}

TEST_F(MusicUnderTheGameTest, ASceneThatGoesInBulletTimeTakesItsDuckAlong) {
    manager->Play(Type::BulletTimeStart);
    test.RunFor(0.5f);
    // No end sound is played here; leaving the scene is all that can lift the duck.
    test.world.Scenes().LoadScene("Next");
    test.RunFor(4.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f) << "the music survives the scene and comes back up";
}
