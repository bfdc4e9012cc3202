// The grunts as the game's pools make them: each colour a whole grunt with its
// own body and look, answering hits, dying in its colour, the red one's ring
// and blast, the yellow one's gun, and the threat arrows reading their colour.

#include "GruntLineUp.h"

#include "audio/AudioManager.h"
#include "content/GameBoot.h"
#include "content/GameLayers.h"
#include "content/enemies/GruntEffects.h"
#include "content/enemies/GruntSoundBank.h"
#include "content/enemies/GruntTemplates.h"
#include "content/player/ThreatIndicators.h"
#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BaseSawGruntSpike.h"
#include "enemies/BaseTransformBoundSawGrunt.h"
#include "enemies/BlueSawGruntBody.h"
#include "enemies/RedSawGruntBody.h"
#include "enemies/RedSawGruntInfo.h"
#include "enemies/WhiteSawGruntBody.h"
#include "enemies/YellowSawGruntBody.h"
#include "platform/audio/AudioOutput.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Runtime.h"
#include "player/BaseGruntIndicator.h"
#include "player/CharacterIndicator.h"
#include "support/GameFrame.h"
#include "weapons/BaseBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using Quillfen::Content::GameLayers;
using Quillfen::Content::GruntColour;
using Quillfen::Content::GruntKind;
using Quillfen::Content::GruntKinds;
using Type = General::Audio::Enums::EventClipType;

using Testing::Display::FRAME;

// The four colours named here have a body class of their own, so a cast is enough. The rest use
// the plain base class, and a cast to that would accept any of the other four, so the default asks
// for the exact type. The body must not be null, because typeid on a null pointer throws.
bool HasItsColoursBody(const GruntKind& kind, Quillfen::BaseSawGruntBody* body) {
    switch (kind.colour) {
    case GruntColour::Blue: return dynamic_cast<Quillfen::BlueSawGruntBody*>(body) != nullptr;
    case GruntColour::White: return dynamic_cast<Quillfen::WhiteSawGruntBody*>(body) != nullptr;
    case GruntColour::Red: return dynamic_cast<Quillfen::RedSawGruntBody*>(body) != nullptr;
    case GruntColour::Yellow: return dynamic_cast<Quillfen::YellowSawGruntBody*>(body) != nullptr;
    default: return typeid(*body) == typeid(Quillfen::BaseSawGruntBody);
    }
}

// The game's boot with an empty scene of its own: the pools, templates,
// profiles and audio manager the grunts need, and the grunts' sound bank.
struct GruntArena : ::testing::Test {
    // Must stay above the game, which is built with a reference to it and has to be destroyed
    // first.
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 5, .mute = true, .firstScene = ""}};
    // Filled in by the scene's builder, so it is null until the constructor has loaded the arena.
    Quillfen::Content::GruntSoundBank* bank = nullptr;

    // The scene has to be registered under its name before it can be loaded by it. The frame run
    // at the end means each test starts in an arena that has already ticked once.
    GruntArena() {
        game.World().Scenes().Register("Arena", [this](Engine::Runtime& world) {
            Engine::SceneObject* sounds = world.CreateObject("GruntSounds");
            sounds->AddComponent<Engine::AudioOutput>();
            sounds->AddComponent<Engine::AudioOutput>();
            bank = sounds->AddComponent<Quillfen::Content::GruntSoundBank>();
        });
        game.World().Scenes().LoadFirstScene("Arena");
        RunFor(FRAME);
    }
    // Rounds to the nearest whole number of frames. A quotient that comes out as 29.9999 still
    // gives 30 ticks, where a plain cast would drop one; anything under half a frame runs nothing.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i) game.Tick(FRAME);
    }
    // A grunt with no target and zero speed is the default, so tests about looks and hits can rely
    // on where they put it. The null check is an EXPECT because gtest's ASSERT cannot be used in a
    // function that returns a value.
    Quillfen::BaseSawGrunt& Spawn(GruntColour colour, Engine::Vector2 at, Engine::Transform* target = nullptr,
                                  float speed = 0.0f) {
        Quillfen::BaseSawGrunt* grunt = Testing::Content::TakeGrunt(colour);
        EXPECT_NE(grunt, nullptr);
        Testing::Content::SpawnAt(*grunt, colour, at, target, speed);
        return *grunt;
    }
    // A craft's bullet, as a grunt's collider is handed it.
    Engine::Collider* Bullet(float damage, Engine::Vector2 at = {50.0f, 50.0f}) {
        // The default place is far from where the tests put their grunts, so the bullet does not
        // touch one by itself. Tests pass the returned collider straight to OnGotHit, which makes
        // each hit happen once and at a known moment.
        Engine::SceneObject* bullet = game.World().CreateObject("Bullet");
        bullet->SetLayer(GameLayers::PLAYER_BULLET);
        bullet->GetTransform().SetPosition(at);
        auto* collider = bullet->AddComponent<Engine::CircleCollider>(0.05f);
        collider->SetTrigger(true);
        bullet->AddComponent<General::Base::BaseBullet>(
            General::Base::BaseBulletSettings{.damage = damage, .stoppingPower = 1.0f});
        return collider;
    }
    // Tests compare this with an earlier reading and not with a fixed number, so the step the
    // sound starts from does not matter.
    int SpikeSoundStep() const {
        return General::Audio::AudioManager::Instance()
            ->Observer(Type::SpikeKill)
            ->CurrentPitchIncrementStep();
    }
};

TEST_F(GruntArena, EveryColourComesOutOfItsPoolAsAWholeGrunt) {
    // A set keeps one copy of each id, so its size reaches the number of colours only if no two
    // saws use the same sprite.
    std::set<int> sawPictures;
    for (const GruntKind& kind : GruntKinds::All()) {
        SCOPED_TRACE(kind.templateName);
        // Spaces the grunts three units apart by the number of their colour, so the one numbered 2
        // stands at x = 6 and they do not crowd each other.
        Quillfen::BaseSawGrunt& grunt = Spawn(kind.colour, {3.0f * static_cast<float>(kind.colour), 0.0f});
        Quillfen::BaseSawGruntBody* body = Testing::Content::BodyOf(grunt);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(HasItsColoursBody(kind, body));
        EXPECT_EQ(dynamic_cast<Quillfen::BaseSawGruntBody*>(grunt.Body()), body)
            << "the shell drives that body";
        EXPECT_NE(dynamic_cast<Quillfen::BaseTransformBoundSawGrunt*>(&grunt), nullptr) << "leashed";
        EXPECT_EQ(body->Object().Layer(), GameLayers::GRUNT);
        const auto* collider = body->Object().GetComponent<Engine::CircleCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger()) << "grunts bump the craft and each other";
        ASSERT_NE(grunt.SpinAnimation(), nullptr);
        EXPECT_EQ(&grunt.SpinAnimation()->Object(), &body->Object()) << "the saw spins with its spikes";
        sawPictures.insert(body->Object().GetComponent<Engine::SpriteRenderer>()->GetSprite().id);

        ASSERT_EQ(static_cast<int>(body->Spikes().size()), kind.spikes);
        for (Quillfen::BaseSawGruntSpike* spike : body->Spikes()) {
            EXPECT_EQ(spike->Object().Layer(), GameLayers::GRUNT_SPIKE);
            ASSERT_NE(spike->Hitbox(), nullptr);
            EXPECT_EQ(spike->Object().GetComponent<Engine::Collider>(), nullptr) << "it touches through its hitbox";
            EXPECT_EQ(spike->Hitbox()->Object().Layer(), GameLayers::GRUNT_SPIKE);
            EXPECT_TRUE(spike->Hitbox()->IsTrigger());
            EXPECT_TRUE(spike->Hitbox()->FollowsObject()) << "it turns with the saw";
            // The hitbox has an object of its own, yet must belong to the physics body on the
            // grunt's shell, not to a second body.
            EXPECT_EQ(spike->Hitbox()->AttachedBody(), grunt.GetComponent<Engine::PhysicsBody>())
                << "a shape of the grunt's own body";
            EXPECT_NE(spike->MainTrail(), nullptr);
            EXPECT_NE(spike->HighlightTrail(), nullptr);
            EXPECT_NE(spike->MainTrail(), spike->HighlightTrail());
            EXPECT_NE(spike->Object().GetComponentInChildren<Engine::ParticleEffect>(true), nullptr);
        }
    }
    EXPECT_EQ(sawPictures.size(), static_cast<size_t>(GruntKinds::COUNT)) << "no two colours share a saw";

    // Gives the fade time to finish and the saws time to turn, so the checks below see the spikes
    // away from their starting angles.
    RunFor(1.0f);
    for (const GruntKind& kind : GruntKinds::All()) {
        SCOPED_TRACE(kind.templateName);
        Quillfen::BaseSawGruntBody* body = nullptr;
        // The bodies are looked up afresh among the persistent scene's roots. Spares waiting in
        // the pools are found as well, so only live ones count, and the last match is kept.
        for (Engine::SceneObject* root : game.World().PersistentScene().roots) {
            std::vector<Quillfen::BaseSawGruntBody*> bodies;
            root->GetComponentsInChildren(bodies, true);
            for (Quillfen::BaseSawGruntBody* candidate : bodies)
                if (candidate->IsAlive() && HasItsColoursBody(kind, candidate)) body = candidate;
        }
        ASSERT_NE(body, nullptr) << "alive a second after its spawn";
        EXPECT_GT(body->MainRenderer()->SpriteFade()->GetColor().a, 0.99f) << "faded in";
        const Engine::Vector2 hub = body->GetTransform().Position();
        for (Quillfen::BaseSawGruntSpike* spike : body->Spikes()) {
            // With both vectors of unit length the dot product is the cosine of the angle between
            // them, so 0.99 allows about 8 degrees of error.
            const Engine::Vector2 out = spike->GetTransform().Position() - hub;
            EXPECT_GT(Engine::Dot(out.Normalized(), spike->GetTransform().Up()), 0.99f)
                << "each spike points away from the hub, so it flies off outward";
            // Its shape turned with the saw: it touches where the spike is drawn.
            const Engine::Vector2 drawn = spike->GetTransform().TransformPoint({0.0f, 0.12f});
            // The mask leaves out the grunt's own round collider, which is on another layer, so
            // the point can only answer with a spike's shape, and it has to be this spike's.
            EXPECT_EQ(game.World().Physics().OverlapPoint(drawn, Engine::LayerMask::Of(GameLayers::GRUNT_SPIKE)),
                      spike->Hitbox());
        }
    }
}

TEST_F(GruntArena, AShotOffSpikeSparksAndTicksAndABodyHitKnocks) {
    Quillfen::BaseSawGrunt& grunt = Spawn(GruntColour::Green, {0.0f, 0.0f});
    RunFor(0.5f);
    Quillfen::BaseSawGruntBody* body = Testing::Content::BodyOf(grunt);
    Quillfen::BaseSawGruntSpike* first = body->Spikes().front();
    auto* sparks = first->Object().GetComponentInChildren<Engine::ParticleEffect>(true);
    // Read before the hit, since the check further down is for a climb of exactly one.
    const int stepBefore = SpikeSoundStep();

    // Damage equal to the first spike's health is just enough to break it. The body is handed only
    // the bullet, so this also shows that the front spike is the one that takes the hit.
    body->OnGotHit(Bullet(first->Health()));
    EXPECT_FALSE(first->IsUnbroken());
    EXPECT_TRUE(sparks->IsPlaying()) << "the broken spike throws its sparks";
    EXPECT_EQ(SpikeSoundStep(), stepBefore + 1) << "and its tick climbs a step";
    // A frame passes before each reading of the bank's count, so a knock played on the next tick
    // would be included.
    RunFor(FRAME);
    EXPECT_EQ(bank->HitsPlayed(), 0) << "a spike shot off is its own sound, not a knock";

    // Strips the remaining spikes one bullet at a time, each with just the damage its spike needs,
    // so that the next bullet meets a bare body. The one broken above is skipped.
    for (Quillfen::BaseSawGruntSpike* spike : body->Spikes())
        if (spike->IsUnbroken()) body->OnGotHit(Bullet(spike->Health()));
    RunFor(FRAME);
    // The body needs more than the 0.5 about to be dealt, or the hit would kill it and no longer
    // be a plain knock.
    ASSERT_GT(body->Health(), 0.5f);
    body->OnGotHit(Bullet(0.5f));
    RunFor(FRAME);
    // The count runs from the start of the test, so exactly one also proves that none of the
    // spikes broken in the loop knocked.
    EXPECT_EQ(bank->HitsPlayed(), 1) << "a bullet that hurts without breaking anything knocks";
    EXPECT_TRUE(body->IsAlive());
}

TEST_F(GruntArena, AKilledGruntBurstsInItsColourThenSleepsForItsPool) {
    Quillfen::BaseSawGrunt& grunt = Spawn(GruntColour::Purple, {0.0f, 0.0f});
    RunFor(0.5f);
    Quillfen::BaseSawGruntBody* body = Testing::Content::BodyOf(grunt);
    // Far more damage than the grunt can take, so it dies within this call, spikes and all. The
    // effects are then checked with no frame in between, before they can run out.
    body->OnExplosionDamage(100.0f, 1.0f, {1.0f, 0.0f});
    ASSERT_TRUE(body->IsDying());
    ASSERT_EQ(body->DeathFX().size(), 3u) << "sparks, a ring and a flash";
    for (Engine::ParticleEffect* effect : body->DeathFX()) {
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_EQ(effect->Settings().startColor, body->Info()->DeathFXColor);
    }
    // Has to outlast the death effects, because the grunt is not free for its pool until they end.
    RunFor(1.0f);
    EXPECT_TRUE(grunt.IsAvailableForSpawn()) << "free for its spawner once its effects are over";
}

TEST_F(GruntArena, TheRedRingShowsTheBlastsReachUntilItGoesOffAndIsHeard) {
    Quillfen::BaseSawGrunt& red = Spawn(GruntColour::Red, {0.0f, 0.0f});
    RunFor(0.3f);
    auto* body = dynamic_cast<Quillfen::RedSawGruntBody*>(Testing::Content::BodyOf(red));
    ASSERT_NE(body, nullptr);
    const auto* info = dynamic_cast<const Quillfen::RedSawGruntInfo*>(body->Info());
    ASSERT_NE(info, nullptr);
    // Placed by the red grunt's own tuning, at half the blast's radius, so it stays in reach if
    // the radius is changed. A radius of 2 would put it at x = 1.
    Quillfen::BaseSawGrunt& near = Spawn(GruntColour::Green, {info->EffectorRadius * 0.5f, 0.0f});
    RunFor(0.3f);
    Engine::ParticleEffect* ring = body->AoeThunder();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_NE(ring->Object().GetTransform().Parent(), &body->GetTransform()) << "the ring does not spin";
    // Asked of the same sizing function the effects offer, not written as numbers, so retuning the
    // radius does not break the test.
    const Engine::ParticleRange expected =
        Quillfen::Content::GruntEffects::AreaRingSizeFor(info->EffectorRadius);
    EXPECT_FLOAT_EQ(ring->Settings().startSize.min, expected.min);
    EXPECT_FLOAT_EQ(ring->Settings().startSize.max, expected.max);

    // Taken before the blast, as the last check needs the health the neighbour had while the red
    // grunt was alive.
    const float nearHealth = Testing::Content::BodyOf(near)->Health();
    body->OnExplosionDamage(100.0f, 1.0f, {1.0f, 0.0f});
    // The blast is not expected within the killing call itself; a few frames are allowed for it to
    // go off, be heard and hurt the neighbour.
    RunFor(3 * FRAME);
    EXPECT_FALSE(ring->IsEmitting()) << "the ring goes out with the grunt";
    EXPECT_EQ(bank->BlastsPlayed(), 1);
    EXPECT_LT(Testing::Content::BodyOf(near)->Health(), nearHealth)
        << "its blast reached the grunt beside it";
}

TEST_F(GruntArena, TheYellowGunKeepsToItsGruntTurnsToThePlayerAndShootsInTheGruntsColour) {
    // A bare object is enough here, since the grunt is only given a transform to chase and aim at.
    Engine::Transform& player = game.World().CreateObject("Player")->GetTransform();
    player.SetPosition({4.0f, 4.0f});
    Quillfen::BaseSawGrunt& yellow = Spawn(GruntColour::Yellow, {0.0f, 0.0f}, &player, 1.5f);
    auto* body = dynamic_cast<Quillfen::YellowSawGruntBody*>(Testing::Content::BodyOf(yellow));
    ASSERT_NE(body, nullptr);
    RunFor(2.5f);
    // The gun's parent is the point it turns about, so both the distance to the grunt and the
    // direction to the player are measured from there.
    Engine::Transform& pivot = *body->Gun()->GetTransform().Parent();
    EXPECT_LT((pivot.Position() - yellow.GetTransform().Position()).Magnitude(), 0.1f)
        << "the gun rides on the grunt as it moves";
    const Engine::Vector2 toPlayer = (player.Position() - pivot.Position()).Normalized();
    // The player starts on the diagonal, so a gun left pointing straight up would score only about
    // 0.71. The limit of 0.95 allows roughly 18 degrees of lag.
    EXPECT_GT(Engine::Dot(body->Gun()->GetTransform().Up(), toPlayer), 0.95f) << "and aims at the player";

    std::vector<Quillfen::BaseGruntBullet*> bullets;
    for (Engine::SceneObject* root : game.World().PersistentScene().roots) {
        std::vector<Quillfen::BaseGruntBullet*> found;
        root->GetComponentsInChildren(found, true);
        bullets.insert(bullets.end(), found.begin(), found.end());
    }
    int flying = 0;
    for (Quillfen::BaseGruntBullet* bullet : bullets) {
        // The pool's unused bullets are found too and have no colour to answer for. Counting the
        // live ones keeps the test from passing when nothing was fired.
        if (!bullet->IsAlive()) continue;
        ++flying;
        EXPECT_EQ(bullet->Object().Layer(), GameLayers::GRUNT_BULLET);
        EXPECT_EQ(bullet->SpriteFade()->GetColor().r, body->Info()->BodyColor.r);
        EXPECT_EQ(bullet->SpriteFade()->GetColor().b, body->Info()->BodyColor.b);
    }
    EXPECT_GT(flying, 0) << "a player inside its radius is shot at";
}

TEST_F(GruntArena, AThreatArrowTakesTheColourOfTheGruntItPointsAt) {
    Engine::SceneObject* craft = game.World().CreateObject("Craft");
    craft->AddComponent<Engine::PhysicsBody>();
    auto* indicators =
        dynamic_cast<Quillfen::CharacterIndicator*>(Quillfen::Content::ThreatIndicators::AddTo(*craft));
    ASSERT_NE(indicators, nullptr);
    // Checked before any frame has run, so the arrows must be there as soon as AddTo returns.
    ASSERT_FALSE(indicators->Indicators().empty()) << "the arrows come from their pool";
    // The only grunt spawned, so the first arrow must be the one that follows it. It has no target
    // or speed and stays straight above the craft.
    Quillfen::BaseSawGrunt& grunt = Spawn(GruntColour::Blue, {0.0f, 3.0f});
    RunFor(1.0f);
    auto* arrow = dynamic_cast<Quillfen::BaseGruntIndicator*>(indicators->Indicators().front());
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->IsFollowing());
    const Engine::Color blue = Testing::Content::BodyOf(grunt)->Info()->BodyColor;
    EXPECT_EQ(arrow->TempColor().r, blue.r);
    EXPECT_EQ(arrow->TempColor().b, blue.b);
    auto* sprite = arrow->Object().GetComponentInChildren<General::Animation::SpriteFade>(true);
    EXPECT_GT(sprite->GetColor().a, 0.9f) << "shown";
    const Engine::Vector2 toGrunt =
        (grunt.GetTransform().Position() - craft->GetTransform().Position()).Normalized();
    EXPECT_GT(Engine::Dot(sprite->GetTransform().Up(), toGrunt), 0.99f) << "pointing at it";
    // Measures how far the arrow lies along the direction to the grunt. That direction is (0, 1)
    // here, so the arrow's y must be above 0.9. The position is in world space, so this is a
    // distance from the craft only while the craft is at the origin.
    EXPECT_GT(Engine::Dot(sprite->GetTransform().Position(), toGrunt), 0.9f) << "from the grunt's side";
}

} // namespace
