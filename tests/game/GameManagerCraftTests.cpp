/*
 * Tests the game manager together with a real craft: which difficulty entry is in force, when the
 * shield goes up and how hits and bullet time reach the craft. The first fixture uses a craft
 * without guns and a probe for its shield, so that shield calls can be counted. The second uses a
 * craft with three guns that gains and loses levels. In both, the manager's choice is read from
 * the green delay it last sent to the spawner, as each table entry has its own.
 */
#include "game/GameManagerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Game;

// ---- with the craft
// -------------------------------------------------------------------

// A shield that only counts what is asked of it.
struct ShieldProbe : Quillfen::ICharacterSpikeManager {
    bool active = false;
    int switchedOn = 0;
    int spikesBroken = 0;
    void SetCharacterInfo(const Quillfen::CharacterInfo*) override {}
    bool IsActive() const override { return active; }
    // Counts a switch-on even when the shield is already up, which is how the cases recognise a
    // re-arm.
    void SetIsActive(bool value) override {
        active = value;
        switchedOn += value ? 1 : 0;
    }
    // Returns true for the first three hits and false from the fourth on.
    bool DamageASpike() override { return ++spikesBroken < 4; }
};

// The craft as the game scene has it, without guns: it is at its top level from
// the start, so every white grunt raises the shield. Its level-0 report, which
// a craft with guns makes before its first frame, is made by hand.
struct GameWithCraftTest : GameManagerTest {
    ShieldProbe shield;
    // Read while the scene is being built, so a case must change it before calling StartWithCraft.
    bool craftHasShield = true;
    Quillfen::CharacterShooter* craft = nullptr;
    General::Movement::TopDownMovement* craftMovement = nullptr;

    void StartWithCraft() {
        BuildServices();
        // The builder runs when the scene is loaded, so craft and craftMovement stay null until
        // then.
        test.world.Scenes().Register(SceneNames::GAME, [this](Engine::Runtime& world) {
            BuildGame(world);
            Engine::SceneObject* object = world.CreateObject("Craft");
            object->AddComponent<Engine::PhysicsBody>();
            craftMovement = object->AddComponent<General::Movement::TopDownMovement>(
                General::Movement::TopDownMovementSettings{.movementSpeed = 10.0f});
            Quillfen::CharacterShooterSettings settings;
            settings.spikes = craftHasShield ? &shield : nullptr;
            craft = object->AddComponent<Quillfen::CharacterShooter>(settings);
            manager->SetMainCharacter(craft);
        });
        test.world.Scenes().LoadFirstScene(SceneNames::GAME);
        test.RunFrames(1);
        manager->OnGunUnlocked(0);
    }
};

TEST_F(GameWithCraftTest, TheShieldSelectsTheHardestLevelAndRaisesTheScoreLevelOnce) {
    StartWithCraft();
    struct Step {
        const char* what;
        std::function<void()> report;
        bool shieldUp;
        int switchedOn;
        float greenDelay;
        float levelMultiplier;
    };
    // The steps build on one another and cannot be reordered: switchedOn is a running total, and
    // the multiplier is the sum of all steps so far, 2 with the shield up and 2 - 2 = 0 once it is
    // down.
    const Step steps[] = {
        // Raised in the tutorial: the last entry of the table, not the tutorial
        // record.
        {"white grunt at the top level", [this] { manager->OnWhiteGruntKilled(); }, true, 1, 12, 2},
        {"another one re-arms it", [this] { manager->OnWhiteGruntKilled(); }, true, 2, 12, 2},
        {"a level change under the shield", [this] { manager->OnGunUnlocked(1); }, true, 2, 12, 2},
        {"enough spike kills re-arm it too",
         [this] {
             // Six kills are needed here because the shield has put the table's last entry in
             // force.
             for (int i = 0; i < 6; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
         },
         true, 3, 12, 2},
        // Lowered: the entry of the craft's level (0 for a craft without guns).
        {"its time runs out", [this] { manager->ActivateCharacterShield(false); }, false, 3, 10, 0},
        {"spike kills raise it again",
         [this] {
             // With the shield down the entry of level 0 applies again, and four kills are enough.
             for (int i = 0; i < 4; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
         },
         true, 4, 12, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.report();
        EXPECT_EQ(shield.active, step.shieldUp);
        EXPECT_EQ(shield.switchedOn, step.switchedOn);
        EXPECT_FLOAT_EQ(GreenDelay(), step.greenDelay);
        EXPECT_FLOAT_EQ(score.LevelMultiplierSum(), step.levelMultiplier);
        // Zero after every report means that no spike kills are left over: the sixth or fourth
        // kill is the one that raises the shield and clears the count.
        EXPECT_FLOAT_EQ(manager->SpikesKilled(), 0.0f);
    }
}

TEST_F(GameWithCraftTest, ACraftWithoutAShieldGetsNeitherTheBonusNorTheHardestLevel) {
    craftHasShield = false;
    StartWithCraft();
    // Although gun 1 is reported, the delay checked below is that of level 0, where a craft
    // without guns stands.
    manager->OnGunUnlocked(1);
    manager->OnWhiteGruntKilled();
    manager->OnWhiteGruntKilled();
    EXPECT_FLOAT_EQ(score.LevelMultiplierSum(), 0.0f);
    EXPECT_FLOAT_EQ(GreenDelay(), 10.0f) << "the entry of the craft's own level";
}

TEST_F(GameWithCraftTest, InBulletTimeTheCraftRunsOnRealTime) {
    StartWithCraft();
    manager->OnBlueGruntKilled(1.0f);
    EXPECT_TRUE(craftMovement->UsingUnscaledTime());
    // Bullet time lasts one second, so 1.1 seconds is past its end and the craft must be back on
    // scaled time.
    test.RunFor(1.1f);
    EXPECT_FALSE(craftMovement->UsingUnscaledTime());
}

TEST_F(GameWithCraftTest, HitsReachTheCraftOnlyWhileThePlayerLives) {
    StartWithCraft();
    // The shield has to be up first, since its spike count is what shows whether a hit arrived.
    manager->OnWhiteGruntKilled();
    manager->OnCharacterHit();
    EXPECT_EQ(shield.spikesBroken, 1) << "the shield takes the hit";
    manager->OnPlayerDied();
    test.RunFor(1.0f);
    // The count staying at one shows that this hit was not passed on.
    manager->OnCharacterHit();
    EXPECT_EQ(shield.spikesBroken, 1);
}

// A craft with three guns, as the craft's own tests build it, climbing and
// falling through the levels of a four-entry table under and out of the shield.
struct GameWithArmedCraftTest : Testing::Player::ShooterTest {
    SpawnerProbe spawner;
    ScoreProbe score;
    GameManager* manager = nullptr;

    void BuildGame() {
        {
            Engine::Runtime::ConstructionScope scope(test.world);
            Engine::SceneObject* object = test.Create("GameManager");
            // The first number is the green delay, so level n of the table shows as 10 + n and the
            // tutorial record as 99. The last number is the count of spike kills that raises the
            // shield.
            manager = object->AddComponent<GameManager>(
                TestSettings(), std::make_shared<const GameParamsInfo>(
                                    std::vector<DifficultyParams>{Level(10, 1, 1, 4), Level(11, 2, 1, 5),
                                                                  Level(12, 3, 1, 6), Level(13, 4, 1, 7)},
                                    Level(99, 0.5f, 2, 3)));
            manager->SetSpawnManager(&spawner);
            manager->SetScoreManager(&score);
            scope.Add(object);
        }
        // The manager already has both probes when the craft is built, so nothing it sends them
        // from here on is lost.
        Build();
        manager->SetMainCharacter(shooter);
        test.RunFor(Testing::Player::SETTLE);
    }
    // Needs at least one delay to have been sent, which is the case once BuildGame has let the
    // craft settle.
    float GreenDelay() const { return spawner.delays.back().GreenDelay; }
};

TEST_F(GameWithArmedCraftTest, TheDifficultyFollowsTheCraftsLevelExceptUnderTheShield) {
    BuildGame();
    EXPECT_FLOAT_EQ(GreenDelay(), 99.0f) << "the craft's level 0 chose the tutorial";
    // This craft still has guns to gain, so a white grunt gives it the next one instead of the
    // shield.
    manager->OnWhiteGruntKilled();
    test.RunFor(Testing::Player::SETTLE);
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FLOAT_EQ(GreenDelay(), 11.0f);
    EXPECT_TRUE(manager->HasUnlockedAGun());

    // Five is the spike count in the entry of level 1, the one in force now.
    for (int i = 0; i < 5; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
    ASSERT_TRUE(shooter->SpikesEnabled());
    EXPECT_FLOAT_EQ(GreenDelay(), 13.0f) << "the shield's entry is the table's last";
    manager->OnWhiteGruntKilled();
    test.RunFor(Testing::Player::SETTLE);
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 2);
    EXPECT_FLOAT_EQ(GreenDelay(), 13.0f) << "a new gun under the shield leaves the difficulty";

    // The shield went up at level 1 and the craft has since reached level 2, so 12 and not 11
    // shows that the level is looked up when the shield drops.
    manager->ActivateCharacterShield(false);
    EXPECT_FLOAT_EQ(GreenDelay(), 12.0f) << "the entry of the level the craft has now";
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{2.0f, -2.0f}));

    // With the shield down the hit costs the craft a level, from 2 to 1, and the difficulty
    // follows it back to 11.
    manager->OnCharacterHit();
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FLOAT_EQ(GreenDelay(), 11.0f);
    EXPECT_EQ(score.demotions, 1);
    EXPECT_TRUE(manager->IsFlashing()) << "a demotion flashes the screen";
}

} // namespace
