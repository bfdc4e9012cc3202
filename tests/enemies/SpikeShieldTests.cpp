/*
 * Plays out the life of the craft's spike shield: raised, hit, run out and raised again. The
 * fixture builds a small world with a craft, four spikes, a shooter, a game manager and sounds,
 * and StartGame joins them up. Tests act mostly through the game manager, advance time in fixed
 * frames and read the outcome from the spikes, the effects, the playing sounds and the list of
 * blast damages. Time moves only when a test runs frames, so the shield's end can be checked to
 * the exact frame.
 */
#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "audio/EventClipObserver.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/CharacterSpike.h"
#include "enemies/CharacterSpikeManager.h"
#include "enemies/GruntBodyTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "player/CharacterShooter.h"
#include "screens/AbandonedObjectsHolder.h"
#include "support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Quillfen::CharacterSpike;
using Quillfen::CharacterSpikeManager;
using Testing::Enemies::STEP;
using Type = General::Audio::Enums::EventClipType;

constexpr int SPIKES = 4;
// A whole number of 1/32 s frames: 8 for the window and 16 for the doubled wait in Hit.
constexpr float WINDOW = 0.25f;
// Each of the shield's blasts hurts by its own amount, so the blasts raised tell which they were.
constexpr float ACTIVE = 11.0f;
constexpr float SPIKE_DEATH = 12.0f;
constexpr float DESTROYED = 13.0f;

std::shared_ptr<const General::Audio::EventAudioClip> Sound(Type type) {
    auto clip = std::make_shared<General::Audio::EventAudioClip>();
    clip->SetClipType(type);
    // Each tone has 32000 samples at 8000 a second, so it lasts 4 s. The sound counts depend on
    // that: four hits half a second apart still sound together, while an activation sound is over
    // 7 s later.
    clip->SetClips({{std::make_shared<Engine::AudioClip>("tone", 8000, 1, std::vector<float>(8000 * 4, 0.1f)),
                     "", false}});
    return clip;
}

std::shared_ptr<Quillfen::CharacterInfo> ShieldTuning() {
    auto info = std::make_shared<Quillfen::CharacterInfo>();
    info->InvulernabilityWindow = WINDOW;
    info->SpikesActiveEffects.Damage = ACTIVE;
    info->SpikeDeathEffects.Damage = SPIKE_DEATH;
    info->SpikesDestroyedEffects.Damage = DESTROYED;
    // Comes to 320 frames of 1/32 s, on which the frame counts in the tests are based.
    info->SpikesDuration = 10.0f;
    info->MaxHPPerSpike = 3.0f;
    info->SpikePushbackMultiplier = 6.0f;
    info->SpikeColor = {0.4f, 1.0f, 1.0f, 1.0f};
    info->SpikeFadeDuration = 0.125f;
    info->SpikeTrailLocationOffset = {0.0f, -0.1f};
    info->SpikeTrailColor = Engine::Gradient::Constant({0.0f, 1.0f, 1.0f, 1.0f});
    info->SpikeTrailDuration = 0.2f;
    info->SpikeTrailHighlightDuration = 0.1f;
    return info;
}

Engine::ParticleEffect* Burst(Engine::Runtime& world, const char* name, Engine::Transform* parent) {
    Engine::ParticleSettings settings;
    // Off, so that IsPlaying shows the shield started the effect and not the effect itself.
    settings.playOnAwake = false;
    settings.AddBurst(0.0f, 6);
    return world.CreateObject(name, parent)->AddComponent<Engine::ParticleEffect>(settings);
}

// The craft with a shield of four spikes around it, the game manager that
// raises and lowers the shield, the sounds it asks for and the holder that
// takes broken spikes.
struct SpikeShieldTest : ::testing::Test {
    Testing::TestWorld test{STEP};
    Engine::AudioSystem audio{nullptr};
    Testing::Enemies::ScoreCounter score;
    std::shared_ptr<Quillfen::CharacterInfo> tuning = ShieldTuning();
    Quillfen::GameManager* manager = nullptr;
    // The world owns what these point at. They are set in Build, and the shooter stays null in a
    // test that builds without one.
    Engine::SceneObject* craft = nullptr;
    Quillfen::CharacterShooter* shooter = nullptr;
    CharacterSpikeManager* shield = nullptr;
    // Filled from the shield after its first frame, in the order in which hits break them.
    std::vector<CharacterSpike*> spikes;
    Engine::ParticleEffect* activeFX = nullptr;
    Engine::ParticleEffect* hitFX = nullptr;
    Engine::ParticleEffect* destroyedFX = nullptr;
    // The damage of each blast, in the order raised. Starting a second game in the same test does
    // not clear it.
    std::vector<float> blasts;

    void SetUp() override {
        Testing::Enemies::NameLayers();
        audio.Attach(test.world);
        // The four-hit test has the most tones at once, six: one activation, four hits and one
        // destruction. That is well below the 16 asked for.
        test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(16)});
        Quillfen::Content::AudioContent::CreateAudioManager(
            test.world, {Sound(Type::ShieldActive), Sound(Type::ShieldHit), Sound(Type::ShieldDestroyed)});
        test.Create("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
    }
    // Layers are static state and outlive the fixture, so without this the next test would inherit
    // them.
    void TearDown() override { Engine::PhysicsLayers::Reset(); }

    // The craft as its builder makes it: the shield first, then the shooter that
    // drives it. Without a shooter, the shield is handed its tuning before its
    // first frame.
    void Build(bool withSaw = true, bool withShooter = true) {
        // Stays open for the whole build; the craft is added to it last, when its children and
        // components exist.
        Engine::Runtime::ConstructionScope scope(test.world);
        craft = test.Create("Craft");
        craft->SetLayer(Testing::Enemies::PLAYER_LAYER);
        craft->AddComponent<Engine::PhysicsBody>();
        craft->AddComponent<Engine::CircleCollider>(0.4f);
        craft->AddComponent<General::Movement::TopDownMovement>();
        craft->AddComponent<General::Movement::TopDownRotation>();
        if (withSaw) craft->AddComponent<General::Animation::WoodSawAnimation>();
        activeFX = Burst(test.world, "ShieldActive", &craft->GetTransform());
        hitFX = Burst(test.world, "ShieldHit", &craft->GetTransform());
        destroyedFX = Burst(test.world, "ShieldDestroyed", &craft->GetTransform());
        for (int i = 0; i < SPIKES; ++i) {
            auto* spike = Testing::Enemies::MakeSpike<CharacterSpike>(test.world, &craft->GetTransform());
            // The spikes go counterclockwise from the top at radius 0.7, outside the craft's 0.4
            // collider: (0, 0.7), (-0.7, 0), (0, -0.7), (0.7, 0). Turning each by the same angle
            // keeps its local up pointing away from the craft.
            const float angle = 90.0f * static_cast<float>(i);
            const float radians = angle * 3.14159265f / 180.0f;
            spike->GetTransform().SetLocalPosition({-0.7f * std::sin(radians), 0.7f * std::cos(radians)});
            spike->GetTransform().SetLocalAngle(angle);
        }
        // The settings name the three effects but not the spikes, which are children of the craft
        // by now.
        shield = craft->AddComponent<CharacterSpikeManager>(
            Quillfen::CharacterSpikeManagerSettings{activeFX, hitFX, destroyedFX});
        if (withShooter) {
            Quillfen::CharacterShooterSettings settings;
            settings.characterInfo = tuning;
            settings.spikes = shield;
            shooter = craft->AddComponent<Quillfen::CharacterShooter>(settings);
        } else {
            // Hands over a bare pointer; the fixture's shared pointer keeps the tuning alive.
            shield->SetCharacterInfo(tuning.get());
        }
        scope.Add(craft);
    }
    void StartGame(bool withSaw = true) {
        Build(withSaw);
        manager = Testing::Enemies::MakeGameManager(test.world, score);
        manager->SetMainCharacter(shooter);
        // The first frame runs before the listener joins, so the list of blasts holds what the
        // test itself sets off.
        Steps(1);
        spikes = shield->Spikes();
        shield->OnExplosion.Subscribe(
            [this](Quillfen::ExplosionEffects effects) { blasts.push_back(effects.Damage); });
    }
    void Steps(int count) { test.RunFrames(count, STEP); }
    // A hit on the craft, well after the last one's invulnerability.
    void Hit() {
        // Half a second, or 16 frames. The wait also uses up shield time, which a test that counts
        // frames has to subtract.
        test.RunFor(2.0f * WINDOW, STEP);
        manager->OnCharacterHit();
    }
    std::vector<bool> Unbroken() const {
        std::vector<bool> unbroken;
        for (const CharacterSpike* spike : spikes) unbroken.push_back(spike->IsUnbroken());
        return unbroken;
    }
    int Playing(Type type) const {
        return Testing::PlayingCount(*General::Audio::AudioManager::Instance(), type);
    }
    // Frames until the shield is down, at most `limit`; the count includes the frame it went down on.
    int FramesUntilDown(int limit) {
        // Looks after each frame and not before the first, so a shield that is already down gives
        // 1. A result of -1 means it was still up at the limit.
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (!shield->IsActive()) return frame;
        }
        return -1;
    }
};

TEST_F(SpikeShieldTest, UntilTheFirstShieldTheSpikesAreHiddenUntouchableAndDressedFromTheTuning) {
    StartGame();
    ASSERT_EQ(spikes.size(), static_cast<size_t>(SPIKES));
    for (const CharacterSpike* spike : spikes) {
        EXPECT_TRUE(spike->IsUnbroken());
        // Whole and solid are separate states: a hidden spike is unbroken but its collider is off.
        EXPECT_FALSE(spike->IsColliderActive());
        EXPECT_EQ(spike->Health(), tuning->MaxHPPerSpike);
        EXPECT_EQ(spike->PushBackForceMultiplier(), tuning->SpikePushbackMultiplier);
        const Engine::Color color = spike->Renderer()->SpriteFade()->GetColor();
        // Hidden by alpha alone; the colour from the tuning is already in place.
        EXPECT_EQ(color.a, 0.0f);
        EXPECT_EQ(color.g, tuning->SpikeColor.g);
        EXPECT_EQ(spike->Renderer()->SpriteFade()->AnimationDuration(), tuning->SpikeFadeDuration);
        EXPECT_EQ(spike->MainTrail()->GetTransform().LocalPosition(), tuning->SpikeTrailLocationOffset);
        EXPECT_EQ(spike->MainTrail()->Time(), tuning->SpikeTrailDuration);
        EXPECT_EQ(spike->HighlightTrail()->Time(), tuning->SpikeTrailHighlightDuration);
        EXPECT_FALSE(spike->MainTrail()->Emitting());
    }
    const General::Animation::WoodSawAnimation* saw = shield->WoodSawAnimation();
    EXPECT_EQ(saw->MaxRotationSpeed(), CharacterSpikeManager::SPIN_MAX_ROTATION_SPEED);
    EXPECT_EQ(saw->TimeToReachMaxSpeed(), CharacterSpikeManager::SPIN_TIME_TO_MAX_SPEED);
    EXPECT_EQ(saw->TimeToReachMinSpeed(), CharacterSpikeManager::SPIN_TIME_TO_MIN_SPEED);
}

TEST_F(SpikeShieldTest, TuningHandedOverBeforeTheShieldsFirstFrameIsKeptAndALoneShieldLowersItself) {
    Build(true, false);
    Steps(1);
    spikes = shield->Spikes();
    EXPECT_EQ(spikes[0]->Health(), tuning->MaxHPPerSpike);
    shield->SetIsActive(true);
    EXPECT_EQ(FramesUntilDown(400), 321) << "the tuning's 10 s, with no game manager or shooter to ask";
}

TEST_F(SpikeShieldTest, FourSpikesTakeFourHitsAndTheLastTakesTheShieldDown) {
    StartGame();
    manager->ActivateCharacterShield(true);
    EXPECT_TRUE(shooter->SpikesEnabled());
    EXPECT_TRUE(activeFX->IsPlaying());
    EXPECT_EQ(Playing(Type::ShieldActive), 1);
    EXPECT_TRUE(manager->IsFlashing());
    for (const CharacterSpike* spike : spikes) EXPECT_TRUE(spike->IsColliderActive());

    for (int hit = 1; hit <= SPIKES; ++hit) {
        SCOPED_TRACE(hit);
        Hit();
        // One spike breaks per hit, from the front: after hit 2 the list is false, false, true,
        // true.
        std::vector<bool> expected(SPIKES, true);
        for (int broken = 0; broken < hit; ++broken) expected[static_cast<size_t>(broken)] = false;
        EXPECT_EQ(Unbroken(), expected) << "in the shield's order";
        // Counts up with each hit because the 4 s tones overlap.
        EXPECT_EQ(Playing(Type::ShieldHit), hit);
        EXPECT_TRUE(hitFX->IsPlaying());
        EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
        EXPECT_TRUE(manager->IsPlayerAlive()) << "the shield took it";
        EXPECT_EQ(shield->IsActive(), hit < SPIKES);
    }
    // The fourth hit raises two blasts, the spike's and then the shield's, so activation and four
    // hits make six.
    EXPECT_EQ(blasts,
              (std::vector<float>{ACTIVE, SPIKE_DEATH, SPIKE_DEATH, SPIKE_DEATH, SPIKE_DEATH, DESTROYED}));
    EXPECT_FALSE(shooter->SpikesEnabled());
    EXPECT_TRUE(destroyedFX->IsPlaying());
    EXPECT_EQ(Playing(Type::ShieldDestroyed), 1);
    EXPECT_FALSE(shield->DamageASpike()) << "nothing left to break";
    EXPECT_EQ(blasts.size(), 6u);

    Hit();
    EXPECT_FALSE(manager->IsPlayerAlive()) << "the next hit finds no shield";
}

TEST_F(SpikeShieldTest, TheShieldLastsItsDurationOfScaledTime) {
    StartGame();
    // The second pass also shows that a shield which has run out can be raised again.
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        test.world.GetClock().timeScale = timeScale;
        manager->ActivateCharacterShield(true);
        // Down on the first frame after 10 scaled seconds have gone by: frames of 1/32 real seconds.
        EXPECT_EQ(FramesUntilDown(800), static_cast<int>(std::lround(10.0f / (STEP * timeScale))) + 1);
        EXPECT_FALSE(shooter->SpikesEnabled());
        // Running out of time raises the destruction blast too, not just losing the last spike.
        EXPECT_EQ(blasts.back(), DESTROYED);
        Steps(10);
        EXPECT_FALSE(shield->IsActive()) << "and stays down";
    }
}

TEST_F(SpikeShieldTest, RaisingARaisedShieldRestoresItsSpikesAndItsFullTime) {
    StartGame();
    manager->ActivateCharacterShield(true);
    // With the waits in both hits and the extra second below, 7 s pass before the second raise. A
    // timer left running would end the shield about 97 frames later, not 321.
    test.RunFor(5.0f, STEP);
    Hit();
    Hit();
    ASSERT_EQ(Unbroken(), (std::vector<bool>{false, false, true, true}));
    test.RunFor(1.0f, STEP);
    ASSERT_EQ(Playing(Type::ShieldActive), 0) << "the first activation's sound is over";

    manager->ActivateCharacterShield(true);
    EXPECT_EQ(Unbroken(), (std::vector<bool>(SPIKES, true)));
    for (const CharacterSpike* spike : spikes) {
        // A broken spike leaves the craft for the holder, so raising the shield has to bring it
        // back.
        EXPECT_EQ(spike->Parent(), &craft->GetTransform());
        EXPECT_EQ(spike->Health(), tuning->MaxHPPerSpike);
        EXPECT_TRUE(spike->IsColliderActive());
    }
    EXPECT_EQ(blasts.back(), ACTIVE) << "the activation effects again";
    EXPECT_EQ(Playing(Type::ShieldActive), 1);
    EXPECT_EQ(FramesUntilDown(400), 321) << "counted from the second raise";
}

TEST_F(SpikeShieldTest, BulletsTouchingAShieldSpikeBreakNothing) {
    StartGame();
    manager->ActivateCharacterShield(true);
    // Calls the hit handler directly, so the result does not depend on a bullet's flight or a
    // collision.
    for (CharacterSpike* spike : spikes) spike->OnGotHit(Testing::Enemies::Bullet(test.world, 100.0f, 5.0f));
    EXPECT_EQ(Unbroken(), (std::vector<bool>(SPIKES, true)));
    EXPECT_EQ(spikes[0]->Health(), tuning->MaxHPPerSpike);
    EXPECT_EQ(blasts, (std::vector<float>{ACTIVE})) << "no spike-death blast";
    EXPECT_EQ(Playing(Type::ShieldHit), 0);
}

TEST_F(SpikeShieldTest, AShieldThatRunsOutLeavesItsWholeSpikesInPlaceHiddenAndUntouchable) {
    StartGame();
    manager->ActivateCharacterShield(true);
    Steps(8);
    Hit();
    // Comes to 321 - 8 - 16 = 297, since the eight steps and the wait in Hit have already run.
    ASSERT_EQ(FramesUntilDown(400), 321 - 8 - static_cast<int>(std::lround(2.0f * WINDOW / STEP)));
    // The fade takes 4 frames, and one more makes sure it has ended before the alpha is read.
    test.RunFor(tuning->SpikeFadeDuration + STEP, STEP);
    // Starts at 1 because the hit broke spike 0, which is checked by itself after the loop.
    for (size_t i = 1; i < spikes.size(); ++i) {
        const CharacterSpike* spike = spikes[i];
        EXPECT_TRUE(spike->IsUnbroken());
        EXPECT_EQ(spike->Parent(), &craft->GetTransform());
        EXPECT_EQ(spike->Renderer()->SpriteFade()->GetColor().a, 0.0f);
        EXPECT_FALSE(spike->MainTrail()->Emitting());
        EXPECT_FALSE(spike->IsColliderActive()) << "a shield that is down stops no bullet";
    }
    EXPECT_EQ(spikes[0]->Parent(), &AbandonedObjectsHolder::Instance()->Transform());
}

TEST_F(SpikeShieldTest, TheCraftSpinsWhileShieldedAndAShieldWorksWithoutTheSpin) {
    StartGame();
    manager->ActivateCharacterShield(true);
    test.RunFor(CharacterSpikeManager::SPIN_TIME_TO_MAX_SPEED + 0.1f, STEP);
    // The sign is dropped, so a spin in either direction passes.
    EXPECT_NEAR(std::abs(shield->WoodSawAnimation()->CurrentRotationSpeed()),
                CharacterSpikeManager::SPIN_MAX_ROTATION_SPEED, 1.0f);
    manager->ActivateCharacterShield(false);
    test.RunFor(CharacterSpikeManager::SPIN_TIME_TO_MIN_SPEED + 0.1f, STEP);
    EXPECT_NEAR(shield->WoodSawAnimation()->CurrentRotationSpeed(), 0.0f, 1e-3f);

    // The fixture's pointers still refer to this craft until StartGame sets them again, so they
    // must not be used in between.
    test.world.Destroy(craft);
    Steps(1);
    StartGame(false);
    EXPECT_EQ(shield->WoodSawAnimation(), nullptr);
    manager->ActivateCharacterShield(true);
    Hit();
    EXPECT_EQ(Unbroken(), (std::vector<bool>{false, true, true, true}));
}

} // namespace
