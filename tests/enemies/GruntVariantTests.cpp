/*
 * Checks what happens when blue, white and red grunts die: bullet time, a gun or shield for the
 * player, and an explosion that works through nearby grunts one a frame. Tests spawn grunts from
 * the fixture's templates, kill them with one large area blow and then run frames, because part of
 * the outcome comes in later frames. Those that need scoring or the player's craft call StartGame
 * first; the others run without a game manager. Further tests cover a pool reset that cancels
 * pending effects, and the lookup from a collider to the body it belongs to.
 */
#include "GruntBodyTestSupport.h"

#include "content/GruntBodyLookup.h"
#include "core/PoolEntity.h"
#include "enemies/BlueSawGruntBody.h"
#include "enemies/BlueSawGruntInfo.h"
#include "enemies/RedSawGruntBody.h"
#include "enemies/RedSawGruntInfo.h"
#include "enemies/WhiteSawGruntBody.h"
#include "player/ShooterTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Vector2;
using Quillfen::BaseSawGruntBody;
using Quillfen::BaseSawGruntBodySettings;
using Quillfen::RedSawGruntBody;
using Quillfen::RedSawGruntInfo;
using Testing::Enemies::Grunt;
using Testing::Enemies::Record;

// Returns the base type whatever the colour, so that each instance fits the body maker that
// GruntWithBody expects.
template <typename Body>
BaseSawGruntBody* MakeBody(Engine::SceneObject& object, const BaseSawGruntBodySettings& s) {
    return object.AddComponent<Body>(s);
}

// The red body needs an effect on a child object besides the common settings, so it has a maker of
// its own in place of MakeBody.
BaseSawGruntBody* MakeRedBody(Engine::SceneObject& object, const BaseSawGruntBodySettings& settings) {
    Engine::ParticleSettings ring;
    ring.looping = true;
    // The ring must be silent until the body turns it on; if it played by itself, the check before
    // the spawn would fail.
    ring.playOnAwake = false;
    ring.rateOverTime = 20.0f;
    auto* thunder = object.World()
                        .CreateObject("Aoe", &object.GetTransform())
                        ->AddComponent<Engine::ParticleEffect>(ring);
    return object.AddComponent<RedSawGruntBody>(Quillfen::RedSawGruntBodySettings{settings, thunder});
}

// A body with 5 health is left with 4 by one blast, so a health of 3 would show that it was
// reached twice.
constexpr float EFFECTOR_DAMAGE = 1.0f;
constexpr float EFFECTOR_PUSHBACK = 3.0f;

// Starts from the common record and fills in the blast. By default the blast looks on the grunts'
// layer alone; a test that wants other objects to be found passes a wider mask.
RedSawGruntInfo RedRecord(float radius, float damage = EFFECTOR_DAMAGE,
                          Engine::LayerMask layers = Engine::LayerMask::Of(Testing::Enemies::GRUNT_LAYER)) {
    RedSawGruntInfo info(Record());
    info.EffectorLayer = layers;
    info.EffectorRadius = radius;
    info.EffectorDamage = damage;
    info.EffectorPushback = EFFECTOR_PUSHBACK;
    return info;
}

// Grunts of every colour beside the shooters' small craft, with a game
// manager that drives the craft and counts the kills it is told of.
struct GruntVariantTest : Testing::Player::ShooterTest {
    Testing::Enemies::ScoreCounter score;
    // Null until StartGame has run.
    Quillfen::GameManager* manager = nullptr;
    const Engine::ObjectTemplate plain = Testing::Enemies::GruntWithBody(0);
    const Engine::ObjectTemplate blue =
        Testing::Enemies::GruntWithBody(0, MakeBody<Quillfen::BlueSawGruntBody>);
    const Engine::ObjectTemplate white =
        Testing::Enemies::GruntWithBody(0, MakeBody<Quillfen::WhiteSawGruntBody>);
    const Engine::ObjectTemplate red = Testing::Enemies::GruntWithBody(2, MakeRedBody);

    void SetUp() override {
        ShooterTest::SetUp();
        Testing::Enemies::NameLayers();
    }
    // The craft is built before the manager that is to drive it, and one frame then lets both
    // start up.
    void StartGame() {
        Build();
        manager = Testing::Enemies::MakeGameManager(test.world, score);
        manager->SetMainCharacter(shooter);
        test.RunFrames(1);
    }
    template <typename Body = BaseSawGruntBody>
    Grunt<Body> Spawned(const Engine::ObjectTemplate& gruntTemplate, const Quillfen::BaseSawGruntInfo& info,
                        Vector2 position = {}) {
        Grunt<Body> grunt(test.world, gruntTemplate, position);
        // A frame passes between building and spawning, so the components have started before the
        // record is applied.
        test.RunFrames(1);
        grunt.Spawn(info);
        return grunt;
    }
    // 100 damage is far more than the usual 5 health. The stopping power is zero, so the kill adds
    // no push of its own and speeds measured afterwards come from a blast.
    static void Kill(BaseSawGruntBody& body) { body.OnExplosionDamage(100.0f, 0.0f, {1.0f, 0.0f}); }

    // What a red grunt standing at `centre` finds with `info`, in the order it finds them.
    std::vector<BaseSawGruntBody*> FoundBy(Vector2 centre, const RedSawGruntInfo& info) {
        std::vector<Engine::Collider*> found(200, nullptr);
        const int count = test.world.Physics().OverlapCircle(centre, info.EffectorRadius, info.EffectorLayer,
                                                             found.data(), static_cast<int>(found.size()));
        std::vector<BaseSawGruntBody*> bodies;
        for (int i = 0; i < count; ++i)
            if (auto* body = found[static_cast<size_t>(i)]->Object().GetComponent<BaseSawGruntBody>())
                bodies.push_back(body);
        return bodies;
    }
};

void ExpectClose(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// ---- blue ------------------------------------------------------------------------

TEST_F(GruntVariantTest, ABlueKillIsScoredFirstThenStartsBulletTimeForItsRecordsLength) {
    StartGame();
    Quillfen::BlueSawGruntInfo info(Record());
    info.BulletTimeDuration = 1.0f;
    Grunt<> grunt = Spawned(blue, info);
    // Starts out true so that the test also fails if the score callback does not run at all.
    bool inBulletTimeWhenScored = true;
    score.onScore = [&] { inBulletTimeWhenScored = manager->InBulletTime(); };

    Kill(*grunt.body);
    EXPECT_EQ(score.scores.size(), 1u);
    EXPECT_FALSE(inBulletTimeWhenScored);
    EXPECT_TRUE(manager->InBulletTime());
    // The record gives a length of 1: after 0.9 bullet time is still on, and after 1.1 in total it
    // is over.
    test.RunFor(0.9f);
    EXPECT_TRUE(manager->InBulletTime());
    test.RunFor(0.2f);
    EXPECT_FALSE(manager->InBulletTime());

    // A blue body given the plain record still scores its kill, but must not start bullet time.
    Grunt<> misdressed = Spawned(blue, Record());
    Kill(*misdressed.body);
    EXPECT_EQ(score.scores.size(), 2u);
    EXPECT_FALSE(manager->InBulletTime()) << "without a blue record there is no length to give";
}

// ---- white -----------------------------------------------------------------------

TEST_F(GruntVariantTest, AWhiteKillGivesTheNextGunAFrameLaterOrTheShieldAtTheTop) {
    StartGame();
    Grunt<> first = Spawned(white, Record());
    Kill(*first.body);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0) << "not in the frame of the death";
    test.RunFrames(1);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    // More frames than the unlock needs, to catch one that repeats itself.
    test.RunFrames(3);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1) << "one kill, one gun";

    // With the last gun already unlocked there is no next one to give, so the kill must turn into
    // the shield.
    UnlockTo(Testing::Player::GUNS - 1);
    Grunt<> last = Spawned(white, Record());
    Kill(*last.body);
    test.RunFrames(1);
    EXPECT_TRUE(shield.active);
}

TEST_F(GruntVariantTest, AWhiteKillAfterThePlayersDeathUnlocksNothing) {
    StartGame();
    manager->OnPlayerDied();
    Grunt<> grunt = Spawned(white, Record());
    Kill(*grunt.body);
    // The unlock would come one frame after the kill; three frames leave no doubt that it was
    // dropped and not merely late.
    test.RunFrames(3);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    EXPECT_FALSE(shield.active);
}

// ---- red -------------------------------------------------------------------------

TEST_F(GruntVariantTest, TheRedRingShowsExactlyWhileTheGruntLives) {
    // Made without the Spawned helper, because the ring has to be looked at before the grunt is
    // spawned.
    Grunt<RedSawGruntBody> grunt(test.world, red);
    test.RunFrames(1);
    EXPECT_FALSE(grunt.body->AoeThunder()->IsEmitting());
    grunt.Spawn(RedRecord(2.0f));
    EXPECT_TRUE(grunt.body->AoeThunder()->IsEmitting());
    Kill(*grunt.body);
    EXPECT_FALSE(grunt.body->AoeThunder()->IsEmitting());
}

TEST_F(GruntVariantTest, ARedExplosionReachesOneGruntAFrameInTheOrderFoundAndPassesOverAllElse) {
    // The mask includes the player's layer on purpose: the search then finds the craft as well,
    // and it is the blast that has to pass over it.
    const RedSawGruntInfo info =
        RedRecord(4.0f, EFFECTOR_DAMAGE,
                  Engine::LayerMask::Of(Testing::Enemies::GRUNT_LAYER).With(Testing::Enemies::PLAYER_LAYER));
    std::vector<Grunt<>> targets;
    // At distances 2, 2.5 and 3 all three lie inside the radius of 4, in different directions, so
    // a wrong push direction would show.
    for (Vector2 at : {Vector2{2.0f, 0.0f}, Vector2{0.0f, 2.5f}, Vector2{-3.0f, 0.0f}})
        targets.push_back(Spawned(plain, Record(), at));
    Engine::SceneObject* craftLike = test.Create("Player");
    craftLike->SetLayer(Testing::Enemies::PLAYER_LAYER);
    craftLike->GetTransform().SetPosition({0.0f, -2.0f});
    Engine::PhysicsBody* craftBody = craftLike->AddComponent<Engine::PhysicsBody>();
    craftLike->AddComponent<Engine::CircleCollider>(0.4f);
    Grunt<RedSawGruntBody> bomb = Spawned<RedSawGruntBody>(red, info);
    test.RunFrames(1);

    Kill(*bomb.body);
    const std::vector<BaseSawGruntBody*> order = FoundBy({}, info);
    ASSERT_EQ(order.size(), 3u) << "the grunts in reach, the dead red one and the craft left out";
    for (size_t turn = 0; turn < order.size(); ++turn) {
        // The first grunt is reached within the kill itself, so no frame is run before turn 0.
        if (turn > 0) test.RunFrames(1);
        // Grunts up to the current turn have lost exactly 1 and the rest still have 5, which rules
        // out both a blast that hits all at once and one that hits a grunt twice.
        for (size_t other = 0; other < order.size(); ++other)
            EXPECT_EQ(order[other]->Health(), other <= turn ? 4.0f : 5.0f)
                << "turn " << turn << ", grunt " << other;
        // The bomb stands at the origin, so a grunt's position is also the direction away from the
        // blast.
        const Vector2 at = order[turn]->Movement()->Position();
        ExpectClose(order[turn]->Object().GetComponentInParent<Engine::PhysicsBody>()->Velocity(),
                    at.Normalized() * EFFECTOR_PUSHBACK, "pushed straight away by the blast alone");
    }
    ExpectClose(craftBody->Velocity(), {}, "the craft is never touched");
}

TEST_F(GruntVariantTest, ARedGruntKilledByAnExplosionSetsOffItsOwn) {
    Grunt<RedSawGruntBody> first = Spawned<RedSawGruntBody>(red, RedRecord(2.5f), {0.0f, 0.0f});
    RedSawGruntInfo fragile = RedRecord(3.0f);
    // As much health as one blast takes, so the first explosion is just enough to kill it.
    fragile.MaxHP = 1.0f;
    Grunt<RedSawGruntBody> second = Spawned<RedSawGruntBody>(red, fragile, {2.0f, 0.0f});
    // Out of the first blast's reach, 4.5 against 2.5, but 2.5 from the second red grunt, whose
    // blast reaches 3. Lost health here can therefore come from the second explosion alone.
    Grunt<> beyond = Spawned(plain, Record(), {4.5f, 0.0f});
    test.RunFrames(1);

    // No frame is run after this, so the whole chain has to happen inside the call. The second
    // grunt ends with the push of 3 plus a knock-back of 5 * 2 * 3 = 30, which makes 33.
    Kill(*first.body);
    EXPECT_TRUE(second.body->IsDying());
    EXPECT_EQ(beyond.body->Health(), 4.0f) << "reached by the second explosion in the same frame";
    // The blast's push, then the death knock-back of 5 x multiplier 2 x the blast's strength.
    ExpectClose(second.physics->Velocity(), {11.0f * EFFECTOR_PUSHBACK, 0.0f}, "the second red one");
    // 5 - 100 = -95; the second blast would have made it -96.
    EXPECT_EQ(first.body->Health(), -95.0f) << "the first, already off, is not found again";
}

TEST_F(GruntVariantTest, AGruntThatDiesBeforeItsTurnIsStillPushedAndHurtButNotKilledTwice) {
    StartGame();
    const RedSawGruntInfo info = RedRecord(4.0f);
    // The returned handles can be dropped because they do not own the grunts, which stay in the
    // world and are found again by FoundBy.
    Spawned(plain, Record(), {2.0f, 0.0f});
    Spawned(plain, Record(), {-2.0f, 0.0f});
    Grunt<RedSawGruntBody> bomb = Spawned<RedSawGruntBody>(red, info);
    test.RunFrames(1);

    Kill(*bomb.body);
    const std::vector<BaseSawGruntBody*> order = FoundBy({}, info);
    ASSERT_EQ(order.size(), 2u);
    // The first in the order was reached by the kill of the bomb; this one is still waiting for
    // its turn when it dies. The two scores are the bomb and this grunt.
    Kill(*order[1]);
    ASSERT_EQ(score.scores.size(), 2u);
    const float healthAtDeath = order[1]->Health();
    // Clears whatever speed the death left, so the movement seen a frame later can come from the
    // blast alone.
    order[1]->Object().GetComponentInParent<Engine::PhysicsBody>()->SetVelocity({});
    test.RunFrames(1);
    EXPECT_EQ(order[1]->Health(), healthAtDeath - EFFECTOR_DAMAGE);
    // A push of 3 squares to 9; the low bound leaves room for slowing within the frame.
    EXPECT_GT(order[1]->Object().GetComponentInParent<Engine::PhysicsBody>()->Velocity().SqrMagnitude(),
              1.0f);
    EXPECT_TRUE(order[1]->IsDying());
    EXPECT_EQ(score.scores.size(), 2u);
}

TEST_F(GruntVariantTest, ARedExplosionRunsOnAfterItsGruntHasGoneToSleep) {
    RedSawGruntInfo info = RedRecord(6.0f);
    info.BodyFadeDuration = 0.02f; // asleep two frames after its death
    std::vector<Grunt<>> targets;
    // Five grunts on a circle of radius 4, 72 degrees apart: all within the blast's 6, and about
    // 4.7 from their neighbours, so they do not push one another.
    for (int i = 0; i < 5; ++i) {
        const float angle = 72.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        targets.push_back(Spawned(plain, Record(), {4.0f * std::cos(angle), 4.0f * std::sin(angle)}));
    }
    Grunt<RedSawGruntBody> bomb = Spawned<RedSawGruntBody>(red, info);
    test.RunFrames(1);
    Kill(*bomb.body);
    test.RunFrames(2);
    ASSERT_FALSE(bomb.body->IsAlive());
    int reached = 0;
    for (const Grunt<>& target : targets) reached += target.body->Health() < 5.0f ? 1 : 0;
    // One reached in the kill and one in each of the two frames since. The bomb is asleep by now,
    // so the last two show that the explosion does not depend on its grunt staying awake.
    EXPECT_EQ(reached, 3);
    test.RunFrames(2);
    for (const Grunt<>& target : targets) EXPECT_EQ(target.body->Health(), 4.0f);
}

// ---- back to the pool ----------------------------------------------------------------

TEST_F(GruntVariantTest, APoolResetCallsOffWhatAGruntsDeathHadStarted) {
    StartGame();
    Engine::SceneObject* holder = test.Create("Pools");
    // Declared before the pools, which take their addresses, and so destroyed after them.
    const ObjectPooling::PoolInfo whites(white, ObjectPooling::PoolType::WhiteSawGrunt, 1, "Whites");
    const ObjectPooling::PoolInfo reds(red, ObjectPooling::PoolType::RedSawGrunt, 1, "Reds");
    ObjectPooling::PoolEntity whitePool(&whites, &holder->GetTransform());
    ObjectPooling::PoolEntity redPool(&reds, &holder->GetTransform());
    whitePool.Generate();
    redPool.Generate();
    std::vector<Grunt<>> targets;
    for (Vector2 at : {Vector2{2.0f, 0.0f}, Vector2{-2.0f, 0.0f}, Vector2{0.0f, 2.0f}})
        targets.push_back(Spawned(plain, Record(), at));
    test.RunFrames(1);

    auto* whiteGrunt = dynamic_cast<Quillfen::BaseSawGrunt*>(whitePool.GetSpawanable());
    auto* redGrunt = dynamic_cast<Quillfen::BaseSawGrunt*>(redPool.GetSpawanable());
    ASSERT_NE(whiteGrunt, nullptr);
    ASSERT_NE(redGrunt, nullptr);
    // The record has to be set before OnSpawn, so that this life starts with it; a pool hands out
    // its member without one chosen by the test.
    whiteGrunt->SetInfo(Record());
    whiteGrunt->OnSpawn();
    redGrunt->SetInfo(RedRecord(4.0f));
    redGrunt->OnSpawn();
    Kill(*whiteGrunt->Object().GetComponentInChildren<BaseSawGruntBody>());
    Kill(*redGrunt->Object().GetComponentInChildren<BaseSawGruntBody>());
    // Both resets come in the frame of the deaths, when the unlock and the rest of the explosion
    // are still waiting. The three frames after them would be enough for both to finish if they
    // had not been called off.
    whitePool.Reset();
    redPool.Reset();
    test.RunFrames(3);

    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0) << "the unlock went with the white grunt's last life";
    int reached = 0;
    for (const Grunt<>& target : targets) reached += target.body->Health() < 5.0f ? 1 : 0;
    EXPECT_EQ(reached, 1) << "only the grunt reached in the frame of the death";
}

} // namespace

// ---- looked up from a collider ---------------------------------------------------

TEST_F(GruntVariantTest, AColliderNamesItsGruntsBodyAndKindAndAReplacedOneIsLookedUpAfresh) {
    using Kind = Quillfen::Content::GruntBodyLookup::Kind;
    StartGame();
    Quillfen::Content::GruntBodyLookup lookup;
    struct Case {
        const Engine::ObjectTemplate* kind;
        Kind expected;
    };
    for (const Case& c : {Case{&plain, Kind::Other}, Case{&blue, Kind::Blue}, Case{&white, Kind::White}}) {
        // All three get the plain record, so the kind can come from the type of the body alone.
        Grunt<> grunt = Spawned(*c.kind, Record());
        const Engine::Collider& collider = *grunt.body->GetComponent<Engine::Collider>();
        // Asks twice, so that a remembered answer is checked as well as the first one.
        for (int again = 0; again < 2; ++again) {
            const auto found = lookup.Of(collider);
            EXPECT_EQ(found.body, grunt.body);
            EXPECT_EQ(found.kind, c.expected);
        }
        test.world.Destroy(grunt.root);
        // The frame lets the destruction finish, so the next grunt's collider can take over the
        // handle and an outdated answer would be exposed.
        test.RunFrames(1); // its handle may go to the next grunt's collider
    }
    // The local name hides the fixture's template even inside its own initialiser, hence
    // this->red. The grunt is not spawned: its kind must be known before that.
    Grunt<RedSawGruntBody> red(test.world, this->red);
    EXPECT_EQ(lookup.Of(*red.body->GetComponent<Engine::Collider>()).kind, Kind::Red);
    Engine::SceneObject* wall = test.Create("Wall");
    // A collider without a grunt body gives a null body, so callers have to check it before use.
    EXPECT_EQ(lookup.Of(*wall->AddComponent<Engine::CircleCollider>(1.0f)).body, nullptr);
}
