// What the grunts sound like in play, as the mixer makes it: a knock for a hit
// that breaks nothing, the climbing tick of spikes shot off, the saw's death
// crunch, the red grunt's blast under it, the yellow grunt's shots, and the
// bullet-time and unlock sounds a blue or white kill brings. Each must be heard
// and none may reach the mixer's limiter. The mix is written to
// $QUILLFEN_ARTIFACT_DIR/grunt-sounds.wav (default artifacts/ in the working
// folder) for people to listen to.

#include "GruntLineUp.h"

#include "audio/AudioManager.h"
#include "content/GameBoot.h"
#include "content/enemies/GruntSoundBank.h"
#include "content/spawning/GruntSpawners.h"
#include "enemies/BaseSawGruntSpike.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/Runtime.h"
#include "procedural/sound/GruntSounds.h"
#include "support/GameFrame.h"
#include "weapons/BaseBullet.h"

#include "support/MixTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Quillfen::Content::GruntColour;
using Type = General::Audio::Enums::EventClipType;

using Testing::Display::FRAME;
using Testing::MIX_RATE;
// Where the mixer's soft clipper starts.
constexpr float LIMITER = 0.8f;

TEST(GruntSounds, TheGruntsOwnSoundsAreShortFullAndClean) {
    // Measures each recipe's clip on its own, sample by sample, before the test below hears the
    // sounds through the mixer.
    for (const Quillfen::Content::GruntSounds::Recipe& recipe : Quillfen::Content::GruntSounds::Recipes()) {
        const auto clip = Quillfen::Content::GruntSounds::Clip(recipe.name);
        ASSERT_NE(clip, nullptr) << recipe.name;
        ASSERT_TRUE(clip->IsReady());
        double peak = 0.0, energy = 0.0;
        for (int64_t i = 0; i < clip->FrameCount(); ++i) {
            const float s = clip->Sample(i);
            ASSERT_TRUE(std::isfinite(s)) << recipe.name;
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->FrameCount()));
        std::printf("%s: %.3f s, peak %.3f, rms %.4f\n", recipe.name, clip->Length(), peak, rms);
        EXPECT_LT(peak, 0.9) << recipe.name << " leaves room in the mix";
        // Compares the average level with the peak. One full sample in a clip of 4,800 has an rms
        // of only 1/69 of its peak and fails, while a steady sine has about 0.7 of it.
        EXPECT_GT(rms, 0.1 * peak) << recipe.name << " has a body, not a lone click";
        EXPECT_LT(clip->Length(), 1.0) << recipe.name;
    }
    EXPECT_LT(Quillfen::Content::GruntSounds::Clip(Quillfen::Content::GruntSounds::HIT)->Length(), 0.1)
        << "hits come in streams: each must be over before the next";
    // An unknown name gives null, not some fallback sound.
    EXPECT_EQ(Quillfen::Content::GruntSounds::Clip("NoSuchSound"), nullptr);
}

// A stretch of the recorded mix to measure: `at` and `seconds` are both in seconds from the start
// of the recording. The window must end before the next event begins, or it measures that one too.
struct Moment {
    const char* what;
    double at;
    double seconds = 0.3;
};

TEST(GruntSounds, EveryGruntEventIsHeardInPlayAndNoneReachesTheLimiter) {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game(host, {.seed = 9, .firstScene = ""});
    Engine::Transform* player = nullptr;
    // The scene's builder fills in `player` through the reference, so the pointer is null until
    // the scene has loaded. It is first used when the yellow grunt is given its target.
    game.World().Scenes().Register("Arena", [&player](Engine::Runtime& world) {
        player = &world.CreateObject("Player")->GetTransform();
        player->SetPosition({4.0f, 0.0f});
        Quillfen::Content::GruntSpawners::Build(world, nullptr, player);
    });
    game.World().Scenes().LoadFirstScene("Arena");
    auto* device = dynamic_cast<Engine::VirtualAudioDevice*>(&Engine::AudioSystem::Instance()->Device());
    ASSERT_NE(device, nullptr);
    std::vector<float> mix;
    // Samples come interleaved, left then right, hence two floats per frame.
    device->SetListener([&mix](const float* samples, int frames) {
        mix.insert(mix.end(), samples, samples + static_cast<size_t>(frames) * 2);
    });
    // Starts at 0 together with the recording and advances only in play(), so a clock reading is
    // also a position in the mix. Ticking the game by any other route would shift every later
    // moment.
    double clock = 0.0;
    const auto play = [&](float seconds) {
        // Rounds to the nearest whole frame, and the clock adds up the frames really ticked, not
        // the seconds asked for, so rounding never builds up into a drift.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            game.Tick(FRAME);
            clock += FRAME;
        }
    };
    const auto bullet = [&](float damage) {
        Engine::SceneObject* object = game.World().CreateObject("Bullet");
        // Parked far from the grunts so that physics never brings it into contact; the test
        // delivers the hit itself by passing the collider to OnGotHit().
        object->GetTransform().SetPosition({60.0f, 60.0f});
        auto* collider = object->AddComponent<Engine::CircleCollider>(0.05f);
        collider->SetTrigger(true);
        object->AddComponent<General::Base::BaseBullet>(
            General::Base::BaseBulletSettings{.damage = damage, .stoppingPower = 1.0f});
        return collider;
    };
    std::vector<Moment> moments;
    play(0.5f);
    const double quietUntil = clock;

    Quillfen::BaseSawGrunt* green = Testing::Content::TakeGrunt(GruntColour::Green);
    ASSERT_NE(green, nullptr);
    Testing::Content::SpawnAt(*green, GruntColour::Green, {-3.0f, 0.0f});
    play(0.5f);
    Quillfen::BaseSawGruntBody* body = Testing::Content::BodyOf(*green);
    for (Quillfen::BaseSawGruntSpike* spike : body->Spikes()) {
        moments.push_back({"SpikeKill", clock});
        // The damage is that spike's own health, so each bullet carries just enough for one spike.
        body->OnGotHit(bullet(spike->Health()));
        // Longer than the default window of 0.3 s, so one spike's sound is measured without the
        // start of the next.
        play(0.35f);
    }
    moments.push_back({"GruntHit", clock});
    // A light hit once the spikes have been dealt with, which must knock without killing: the kill
    // is the next moment, with far more damage.
    body->OnGotHit(bullet(0.25f));
    play(0.3f);
    moments.push_back({"GruntKill", clock});
    body->OnGotHit(bullet(100.0f));
    play(1.0f);

    Quillfen::BaseSawGrunt* red = Testing::Content::TakeGrunt(GruntColour::Red);
    ASSERT_NE(red, nullptr);
    Testing::Content::SpawnAt(*red, GruntColour::Red, {-3.0f, 0.0f});
    play(0.5f);
    moments.push_back({"RedBlast", clock});
    Testing::Content::BodyOf(*red)->OnExplosionDamage(100.0f, 1.0f, {1.0f, 0.0f});
    play(0.1f);
    // Checked 0.1 s into the blast and for exact equality, so the duck must have reached its
    // lowest gain by then and not yet begun to recover.
    EXPECT_EQ(General::Audio::AudioManager::Instance()->GetMusicDuck().Gain(),
              General::Audio::MusicDuck::BLAST_GAIN)
        << "the music makes way for the blast";
    play(1.1f);

    Quillfen::BaseSawGrunt* yellow = Testing::Content::TakeGrunt(GruntColour::Yellow);
    ASSERT_NE(yellow, nullptr);
    // The moment opens before the spawn and lasts as long as the run after it, so the shots are
    // caught whenever the gun fires within those 1.2 s.
    moments.push_back({"EnemyBulletShoot", clock, 1.2});
    Testing::Content::SpawnAt(*yellow, GruntColour::Yellow, {0.0f, 0.0f}, player);
    play(1.2f);
    // Kills the yellow grunt so that it stops firing, then leaves a second for the sounds to die
    // away before the next moment.
    Testing::Content::BodyOf(*yellow)->OnExplosionDamage(100.0f, 1.0f, {1.0f, 0.0f});
    play(1.0f);

    General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance();
    moments.push_back({"BulletTimeStart", clock});
    // Played straight through the manager, so neither this sound nor the unlock is masked by the
    // crunch of a kill.
    audio->Play(Type::BulletTimeStart);
    play(1.5f);
    moments.push_back({"GunUnlock", clock});
    audio->Play(Type::GunUnlock);
    play(1.2f);
    // The listener writes into `mix`, which is destroyed before `game` because it was declared
    // later, so it has to be detached while both are alive.
    device->SetListener({});

    const char* env = std::getenv("QUILLFEN_ARTIFACT_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path folder = env && *env ? env : "artifacts";
    std::filesystem::create_directories(folder);
    Testing::WriteStereoWav(folder / "grunt-sounds.wav", mix, MIX_RATE);

    // Skips the first 0.1 s, where the start-up could be heard, and ends where the first grunt is
    // taken: with `quietUntil` at 0.5 it measures 0.4 s from 0.1.
    const Testing::MixLevel quiet = Testing::MeasureLeft(mix, 0.1, quietUntil - 0.1, MIX_RATE);
    std::printf("quiet: rms %.4f\n", quiet.rms);
    for (const Moment& m : moments) {
        const Testing::MixLevel event = Testing::MeasureLeft(mix, m.at, m.seconds, MIX_RATE);
        std::printf("%s at %.2f s: peak %.3f rms %.4f\n", m.what, m.at, event.peak, event.rms);
        EXPECT_GT(event.rms, 0.01) << m.what << " is heard";
        // Ten times the quiet level is 20 dB above it. The small constant keeps the bar above zero
        // when the quiet stretch is fully silent.
        EXPECT_GT(event.rms, 10.0 * quiet.rms + 1e-4) << m.what << " stands out of the quiet";
        EXPECT_LT(event.peak, LIMITER) << m.what << " stays below the limiter";
    }
}

} // namespace
