/*
 * Plays a craft with three guns through unlocks, hits, shield use, blasts and firing, and checks
 * its level, the guns' places and the blows that land on fake grunts. Values a test changes in the
 * fixture, such as the window or the layouts, are set before Build puts the craft together. Most
 * tests then run for the settling time, so that the opening layout is over before they act. The
 * level changes at once on an unlock or a hit, while the gun layouts play one after another over
 * the following frames, so many checks depend on how far time has run.
 */
#include "core/ObjectPool.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/time/Time.h"
#include "player/CharacterShooter.h"
#include "player/ShooterTestSupport.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Testing::Player;
using Engine::Vector2;

TEST_F(ShooterTest, TheRightStickPressesAndReleasesEveryTriggerAtTheDeadZone) {
    Build();
    struct Step {
        Vector2 stick;
        int presses;
        int releases;
    };
    // Counts are running totals. The dead zone ends between 0.29 and 0.31: crossing it outwards
    // presses once, holding or swinging to (0, -0.9) adds nothing, and dropping to 0.2 releases
    // once. The length counts, not one axis, so (0.2, 0.1), about 0.22 long, stays released.
    const Step steps[] = {
        {{0.0f, 0.0f}, 0, 0},  {{0.29f, 0.0f}, 0, 0}, {{0.31f, 0.0f}, 1, 0},
        {{0.31f, 0.0f}, 1, 0}, {{0.0f, -0.9f}, 1, 0}, {{0.2f, 0.0f}, 1, 1},
        {{0.2f, 0.1f}, 1, 1},  {{0.0f, 1.0f}, 2, 1},  {{0.0f, 0.0f}, 2, 2},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Stick(step.stick);
        test.RunFrames(1);
        ++frame;
        for (size_t i = 0; i < guns.size(); ++i) {
            // Guns above the level hear the trigger too; they just do not fire.
            EXPECT_EQ(guns[i]->presses, step.presses) << "frame " << frame << ", gun " << i;
            EXPECT_EQ(guns[i]->releases, step.releases) << "frame " << frame << ", gun " << i;
        }
    }
}

TEST_F(ShooterTest, EachUnlockLaysTheGunsOutAndArmsOneMore) {
    Build();
    test.RunFor(SETTLE);
    // Levels count from zero, and at level n the guns 0 to n are active, so three guns give a top
    // level of 2.
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(0));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, false, false}));
    // Stands within reach of the unlock blasts and records each of them for the last check.
    FakeGrunt* grunt = AddGrunts({{2.0f, 0.0f}})[0];

    shooter->OnUnlockGun();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FALSE(guns[1]->IsActive()) << "a gun fires once it has grown into place";
    test.RunFor(SETTLE);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));

    UnlockTo(2);
    EXPECT_TRUE(shooter->AtMaxUnlockLevel());
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, true}));
    shooter->OnUnlockGun();
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 2) << "no level above the last gun";
    // An unlock refused at the top must not queue a layout either, or the guns would be animated
    // again for nothing.
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
    // Three blows for two levels gained: the unlock at the top level still sets off its blast.
    EXPECT_EQ(Damages(*grunt), (std::vector<float>{UNLOCK_DAMAGE, UNLOCK_DAMAGE, UNLOCK_DAMAGE}));
}

TEST_F(ShooterTest, AnUnlockWhileTheGunsMoveWaitsForThemAndThenPlaysInTurn) {
    Build();
    test.RunFor(SETTLE);
    shooter->OnUnlockGun();
    shooter->OnUnlockGun();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 2) << "the level changes at once";
    // The layout being played is not counted, only those waiting behind it.
    EXPECT_EQ(shooter->QueuedAnimationCount(), 1);

    // The first layout plays out in full; the frame it ends, the waiting one starts from there.
    while (shooter->QueuedAnimationCount() == 1) test.RunFrames(1);
    // Checked without running another frame after the count drops, since the second layout would
    // already carry the guns away from the places of level 1.
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(2));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, true}));
}

TEST_F(ShooterTest, LayoutsStillWaitingWhenThePlayerDiesAreNeverPlayed) {
    window = 0.0f; // every hit a frame apart counts
    Build();
    test.RunFor(SETTLE);
    shooter->OnUnlockGun();
    shooter->OnUnlockGun(); // waits for the first
    for (int hit = 0; hit < 3; ++hit) {
        test.RunFrames(1);
        shooter->OnPlayerHit(); // level 1, level 0, then death, each layout waiting in turn
    }
    // The layout of the first unlock is still playing and is not counted. Waiting are those for
    // level 2 from the second unlock, then level 1 and level 0 from the first two hits; the death
    // adds none.
    ASSERT_EQ(shooter->QueuedAnimationCount(), 3);
    // Taken in the middle of an animation, so any later step of it would change the scale and show
    // up in the exact comparison below.
    const Vector2 frozen = guns[1]->GetTransform().LocalScale();
    test.RunFor(1.0f);
    EXPECT_EQ(shooter->QueuedAnimationCount(), 3);
    EXPECT_EQ(guns[1]->GetTransform().LocalScale(), frozen) << "the guns stop where death found them";
    EXPECT_EQ(Active(guns), (std::vector<bool>{false, false, false}));
    shooter->OnUnlockGun();
    // Zero is the level the second hit left, so the unlock after death changed nothing.
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0) << "a dead craft gains no level";
}

TEST_F(ShooterTest, HitsInsideTheInvulnerabilityWindowOnlySetOffASmallBlast) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(2);
    FakeGrunt* grunt = AddGrunts({{2.0f, 0.0f}})[0];
    // Times are counted from the first hit. The window is longer than 0.2 seconds but over by 0.4,
    // so the third hit costs a level. Had the second hit started the window anew, the third would
    // come only 0.2 seconds after it and be ignored.
    struct Hit {
        float after; // seconds after the first hit
        int level;
        float blast;
    };
    // The window counts from the last hit that counted and is not extended by the ones inside it.
    const Hit hits[] = {{0.0f, 1, HIT_DAMAGE}, {0.2f, 1, INVULNERABLE_DAMAGE}, {0.4f, 0, HIT_DAMAGE}};
    float elapsed = 0.0f;
    for (const Hit& hit : hits) {
        // The table holds moments and RunFor takes a duration, so the time already run is taken
        // off: the last hit waits 0.4 - 0.2 = 0.2 seconds.
        test.RunFor(hit.after - elapsed);
        elapsed = hit.after;
        // Leaves only the blow of the coming hit. No frame is run before the check, because a
        // blast reaches its first grunt within the call itself.
        grunt->blows.clear();
        shooter->OnPlayerHit();
        EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), hit.level) << "hit at " << hit.after;
        EXPECT_EQ(Damages(*grunt), (std::vector<float>{hit.blast})) << "hit at " << hit.after;
    }
}

TEST_F(ShooterTest, ADemotedCraftsTopGunStopsFiringWhenItHasShrunk) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(2);
    shooter->OnPlayerHit();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    // The level has already dropped to 1 here, so the gun's firing follows its animation and not
    // the level.
    EXPECT_TRUE(guns[2]->IsActive()) << "still firing while it shrinks";
    while (guns[2]->IsAnimatingScale()) {
        EXPECT_TRUE(guns[2]->IsActive());
        test.RunFrames(1);
    }
    // Holds in the very frame the shrinking ends, with no extra frame in between.
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
}

TEST_F(ShooterTest, AHitAtTheLowestLevelKillsAndTheDeathBlastFollowsAFrameLater) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(1);
    FakeGrunt* grunt = AddGrunts({{0.0f, 2.0f}})[0];
    shooter->OnPlayerHit();
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    // Long enough for the invulnerability window to pass; without the wait the second hit would
    // not count and the craft would live.
    test.RunFor(0.5f);
    // Drops the blast of the first hit, so the grunt's list holds only what the death causes.
    grunt->blows.clear();

    shooter->OnPlayerHit();
    // The indicator's reset count serves as the sign of death here and in the shield test, as it
    // rises once when the craft dies and not on a mere loss of a level.
    EXPECT_EQ(indicator.resets, 1);
    EXPECT_FALSE(craft->GetComponent<Quillfen::CharacterMovement>()->Enabled());
    EXPECT_FALSE(craft->GetComponent<Quillfen::CharacterRotation>()->Enabled());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(Active(guns), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(grunt->blows.empty()) << "the death blast waits a frame";
    const uint64_t deathFrame = Engine::Time::FrameCount();
    test.RunFrames(1);
    ASSERT_EQ(Damages(*grunt), (std::vector<float>{DEATH_DAMAGE}));
    // The frame number is taken right after the fatal hit, so the blast must come in the very next
    // frame and not merely some time later.
    EXPECT_EQ(grunt->blows[0].frame, deathFrame + 1);

    test.RunFor(1.0f);
    EXPECT_FALSE(fade->IsShowing());
    shooter->OnPlayerHit();
    test.RunFor(1.0f);
    EXPECT_EQ(indicator.resets, 1) << "the dead are not hit again";
    // The count is still one, so the hit on the dead craft set off no blast of its own.
    EXPECT_EQ(grunt->blows.size(), 1u);
}

TEST_F(ShooterTest, ACraftKilledOnTheMoveStaysWhereItDied) {
    Build();
    test.RunFor(SETTLE);
    // Without a stop at death, this speed would carry an undamped craft about 3.6 units during the
    // second that follows.
    body->SetVelocity({3.0f, -2.0f});
    shooter->OnPlayerHit();
    const Engine::Vector2 whereItDied = body->Position();
    test.RunFor(1.0f);
    EXPECT_EQ(body->Velocity().SqrMagnitude(), 0.0f);
    EXPECT_NEAR((body->Position() - whereItDied).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(ShooterTest, TheShieldTakesHitsUntilItsLastSpikeBreaks) {
    Build();
    test.RunFor(SETTLE);
    // The shield holds the address of the shooter's own settings, not of a copy, so both read the
    // same values.
    EXPECT_EQ(shield.info, &shooter->Info());
    shooter->SetSpikesEnabled(true);
    // The stick stays fully to the right for the whole test, so the body's speed shows which
    // movement speed is in force, with the shield up and after it breaks.
    test.world.Input().sticks[0] = {1.0f, 0.0f};
    test.RunFrames(2);
    EXPECT_NEAR(body->Velocity().x, shooter->Info().OnSpikedMovementSpeed, 1e-3f);

    // Each hit uses up one spike, and the half second after it lets the next one count. At level 0
    // a hit that got past the shield would kill, which is why the resets are checked inside the
    // loop.
    for (int spike = 0; spike < FakeShield::SPIKES; ++spike) {
        shooter->OnPlayerHit();
        EXPECT_EQ(indicator.resets, 0) << "a hit at level 0 with the shield up is not death";
        test.RunFor(0.5f);
    }
    EXPECT_FALSE(shooter->SpikesEnabled()) << "the last spike takes the shield down";
    EXPECT_NEAR(body->Velocity().x, CRAFT_SPEED, 1e-3f);
    // With the shield gone, the same hit at the same level is now fatal.
    shooter->OnPlayerHit();
    EXPECT_EQ(indicator.resets, 1);
}

TEST_F(ShooterTest, TheShieldsBlastsGoOffAroundTheCraft) {
    Build();
    test.RunFor(SETTLE);
    FakeGrunt* grunt = AddGrunts({{-2.0f, 0.0f}})[0];
    // Raises the shield's own event instead of calling the shooter, so the blow arrives only if
    // the shooter listens to the shield it was given.
    shield.OnExplosion.Raise(Blast(SHIELD_DAMAGE));
    EXPECT_EQ(Damages(*grunt), (std::vector<float>{SHIELD_DAMAGE}));
}

TEST_F(ShooterTest, ABlastHandlesOneGruntAFrameFromTheFrameItGoesOff) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> inRange = AddGrunts({{2.0f, 0.0f}, {0.0f, 3.0f}, {-1.5f, -1.5f}});
    const std::vector<FakeGrunt*> outOfRange = AddGrunts({{9.0f, 0.0f}});
    // At (1, 1) this grunt is well within the radius of 4, so only its layer can keep it out of
    // the blast. The one at (9, 0) is on the right layer but too far away.
    const std::vector<FakeGrunt*> otherLayer = AddGrunts({{1.0f, 1.0f}}, 0);
    // A collider inside the circle that belongs to no grunt costs no frame.
    Engine::SceneObject* rock = test.Create("Rock");
    // Sharing the grunts' layer makes the rock a candidate for the blast. If it took up a turn,
    // one of the three grunts would be served a frame late and the frame list below would have a
    // gap.
    rock->SetLayer(GRUNT_LAYER);
    rock->GetTransform().SetPosition({0.0f, -1.0f});
    rock->AddComponent<Engine::CircleCollider>(0.5f);
    test.RunFrames(1);

    // Read before the blast, as the first grunt is struck in the same frame as the call and the
    // other two in the next two frames.
    const uint64_t first = Engine::Time::FrameCount();
    shooter->SetOffExplosion(Blast(7.0f, 4.0f));
    test.RunFrames(3);

    std::vector<uint64_t> frames;
    for (FakeGrunt* grunt : inRange) {
        ASSERT_EQ(grunt->blows.size(), 1u);
        const Blow& blow = grunt->blows[0];
        frames.push_back(blow.frame);
        // The grunt keeps blows from bullets in a separate count, so zero here means the blast did
        // not pass itself off as one.
        EXPECT_EQ(grunt->bulletBlows, 0);
        EXPECT_FLOAT_EQ(blow.damage, 7.0f);
        EXPECT_FLOAT_EQ(blow.stoppingPower, PUSHBACK);
        const Vector2 away = (grunt->GetTransform().Position() - body->Position()).Normalized();
        EXPECT_NEAR(blow.direction.x, away.x, 1e-4f);
        EXPECT_NEAR(blow.direction.y, away.y, 1e-4f);
        EXPECT_GT(Engine::Dot(grunt->GetComponent<Engine::PhysicsBody>()->Velocity(), away), 0.0f)
            << "pushed away from the craft";
    }
    // Sorted because the order in which the grunts are served is left open; only one blow per
    // frame without gaps is required.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<uint64_t>{first, first + 1, first + 2}));
    EXPECT_TRUE(outOfRange[0]->blows.empty());
    EXPECT_TRUE(otherLayer[0]->blows.empty());
}

TEST_F(ShooterTest, BlastsAtWorkTogetherEachReachTheirOwnGrunts) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> near = AddGrunts({{2.0f, 0.0f}, {0.0f, 2.0f}, {-2.0f, 0.0f}});
    const std::vector<FakeGrunt*> far = AddGrunts({{20.0f, 0.0f}});
    // Strikes one of the three near grunts at once and leaves two for later frames.
    shooter->SetOffExplosion(Blast(1.0f, 3.0f));
    // The craft is elsewhere when the second blast goes off, while the first still has two grunts to go.
    body->SetPosition({20.0f, 1.0f});
    // The craft is now one unit from the far grunt and about 18 or more from the near ones, so
    // each blast must keep to the grunts around the place where it went off.
    shooter->SetOffExplosion(Blast(2.0f, 3.0f));
    test.RunFrames(4);
    // Exactly one blow each: a second blast that replaced the first would leave two of them
    // unhurt, and one that took over its targets would deal 2 instead of 1.
    for (FakeGrunt* grunt : near) EXPECT_EQ(Damages(*grunt), (std::vector<float>{1.0f}));
    EXPECT_EQ(Damages(*far[0]), (std::vector<float>{2.0f}));
}

TEST_F(ShooterTest, AGruntThatDiesBeforeItsTurnIsNotHurtAgain) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> grunts = AddGrunts({{2.0f, 0.0f}, {0.0f, 2.0f}, {-2.0f, 0.0f}});
    shooter->SetOffExplosion(Blast(1.0f));
    // Dying switches a grunt's collider off.
    for (FakeGrunt* grunt : grunts)
        if (grunt->blows.empty()) grunt->GetComponent<Engine::Collider>()->SetEnabled(false);
    // Enough frames for both remaining turns to come up. A grunt picked when the blast went off
    // must be checked again at its turn, since its collider may have been switched off since then.
    test.RunFrames(3);
    int hurt = 0;
    for (FakeGrunt* grunt : grunts) hurt += static_cast<int>(grunt->blows.size());
    EXPECT_EQ(hurt, 1);
}

TEST_F(ShooterTest, ABulletKnocksTheCraftBackAndCountsAsAHit) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(1);
    Testing::Weapons::BulletTuning tuning;
    tuning.stoppingPower = 4.0f;
    const Engine::ObjectTemplate bulletTemplate = Testing::Weapons::BulletTemplate(false, tuning);
    Engine::SceneObject* bullet = test.world.Instantiate(bulletTemplate, {0.0f, -3.0f}, -90.0f);
    Engine::SceneObject* wall = test.Create("Wall");
    wall->AddComponent<Engine::CircleCollider>(0.5f);
    wall->GetTransform().SetPosition({0.0f, 5.0f});

    // The wall has a collider but is no bullet, so touching it costs no level and gives no push.
    shooter->OnGotHit(wall->GetComponent<Engine::Collider>());
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1) << "only bullets hurt";
    EXPECT_NEAR(body->Velocity().SqrMagnitude(), 0.0f, 1e-8f);

    shooter->OnGotHit(bullet->GetComponent<Engine::Collider>());
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    // The bullet flies along its up axis, +x for an angle of -90.
    EXPECT_GT(body->Velocity().x, 0.0f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f);
    // Stopping power acts as an impulse: speed times mass gives back the 4 set in the tuning, so a
    // heavier craft is knocked back more slowly.
    EXPECT_NEAR(body->Velocity().x * body->Mass(), 4.0f, 1e-3f);
}

TEST_F(ShooterTest, FiringPushesTheCraftBackFromWhereItAims) {
    // As in the game, the craft's own bullets pass through it.
    constexpr int CRAFT_LAYER = 10;
    constexpr int BULLET_LAYER = 11;
    // If the two layers collided, bullets leaving the guns could push the craft themselves and
    // blur the recoil being measured.
    Engine::PhysicsLayers::SetLayerCollision(CRAFT_LAYER, BULLET_LAYER, false);
    const Engine::ObjectTemplate bullet("Bullet", [](Engine::SceneObject& root) {
        Testing::Weapons::BulletTemplate(true).Build(root);
        // Set inside the template's build function, so each bullet made from it carries the layer.
        root.SetLayer(BULLET_LAYER);
    });
    // The guns draw their bullets from this pool by its type, so it is in place before the craft
    // is built and fires.
    test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(std::vector<ObjectPooling::PoolInfo>{
        ObjectPooling::PoolInfo(bullet, ObjectPooling::PoolType::BaseTransformBoundBullet, 16, "Bullets")});
    Build();
    craft->SetLayer(CRAFT_LAYER);
    test.RunFor(SETTLE);
    const Vector2 before = body->Position();
    // The right stick both aims and pulls the trigger, so pushing it past the dead zone is all
    // that firing needs.
    Stick({0.0f, 1.0f});
    test.RunFor(0.5f);
    EXPECT_LT(body->Position().y, before.y - 0.05f) << "aiming up, the recoil pushes it down";
    EXPECT_NEAR(body->Position().x, before.x, 0.01f);
}

TEST_F(ShooterTest, GunsTakeTheCraftsTuningAndFollowItIntoBulletTime) {
    Build();
    test.RunFrames(1);
    const CharacterInfo& info = shooter->Info();
    for (CountingGun* gun : guns) {
        // Compared by address: the guns follow the craft's own transform, so a turn of the craft
        // changes the bullets' direction without anything being copied over.
        EXPECT_EQ(gun->AimDirectionHolder(), &craft->GetTransform()) << "bullets fly where the craft faces";
        EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate);
        EXPECT_FLOAT_EQ(gun->Recoil(), info.InitialRecoil);
    }
    shooter->SetUsingUnscaledTime(true);
    EXPECT_TRUE(movement->UsingUnscaledTime());
    EXPECT_TRUE(craft->GetComponent<General::Movement::TopDownRotation>()->UsingUnscaledTime());
    for (CountingGun* gun : guns)
        EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate * info.FireRateMultiplierOnUnscaledTime);
    shooter->SetUsingUnscaledTime(false);
    EXPECT_FALSE(movement->UsingUnscaledTime());
    for (CountingGun* gun : guns) EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate);
}

TEST_F(ShooterTest, ALayoutThatLeavesGunsOutIsSaidOnceAndNeverReadPastItsEnd) {
    // A layout for each of the three levels, but with places for only two guns, so the third is
    // left out everywhere.
    nozzles = Layouts(GUNS, GUNS - 1);
    Build();
    const Vector2 hidden = guns[2]->GetTransform().LocalScale();
    test.RunFor(SETTLE);
    // Counted before any unlock, so the layouts of all levels are checked up front and not when
    // each is first played.
    EXPECT_EQ(test.log.CountContaining("does not place all 3 guns"), GUNS) << "one line per level";
    UnlockTo(2);
    // The scale was read right after Build, so neither the opening layout nor the two later ones
    // may have touched this gun.
    EXPECT_EQ(guns[2]->GetTransform().LocalScale(), hidden) << "the gun left out keeps its scale";
    EXPECT_TRUE(guns[2]->IsActive()) << "and still joins at its level";
}

// The parameter picks what the craft lacks: true builds it with guns but no layouts, false with
// layouts but no guns.
struct ShooterWithoutTest : ShooterTest, ::testing::WithParamInterface<bool> {};

// A craft without guns, or without layouts for them, stays at its first level.
TEST_P(ShooterWithoutTest, TheLevelStays) {
    const bool withGuns = GetParam();
    if (withGuns) nozzles = nullptr;
    Build(withGuns ? GUNS : 0);
    test.RunFor(SETTLE);
    // Without guns level 0 is already the top. With guns but no layouts there is still a higher
    // level to reach, so the unlock below has to be refused for a different reason than being at
    // the top.
    EXPECT_EQ(shooter->AtMaxUnlockLevel(), !withGuns);
    shooter->OnUnlockGun();
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    // Nothing may be left waiting, as no layout could be played to clear it.
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(GunsWithoutLayoutsOrNoGuns, ShooterWithoutTest, ::testing::Bool());

} // namespace
