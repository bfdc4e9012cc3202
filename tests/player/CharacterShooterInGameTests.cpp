/*
 * Runs the shooter with a real game manager and checks what passes between them. Levels and the
 * trigger go from the craft to the manager and on to the screens, while kills and bullet hits
 * reach the craft through the manager. The screens are a fake that records calls. The manager is
 * built first and then given the craft, before the frames in which the guns settle.
 */
#include "game/GameManager.h"
#include "player/CharacterShooter.h"
#include "player/ShooterTestSupport.h"
#include "screens/IGameUIManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Testing::Player;

// Keeps the firing changes in the order they arrive, so a repeated or missing one shows up in a
// comparison of the whole list.
struct FakeScreens : Quillfen::IGameUIManager {
    std::vector<bool> firing;
    int gameStarts = 0;
    void Show(bool, float) override {}
    void OnGameStart() override { ++gameStarts; }
    void OnGameEnd(int) override {}
    void SetIsFiring(bool value) override { firing.push_back(value); }
};

// The craft in a game: it reports to the game manager, which hears of hits first.
struct ShooterInGameTest : ShooterTest {
    FakeScreens screens;
    Quillfen::GameManager* manager = nullptr;

    // The inner block closes the construction scope before the craft is built, and the manager has
    // its screens before its object is added to the scope.
    void BuildGame() {
        {
            Engine::Runtime::ConstructionScope scope(test.world);
            Engine::SceneObject* object = test.Create("GameManager");
            manager = object->AddComponent<Quillfen::GameManager>();
            manager->SetUiManager(&screens);
            scope.Add(object);
        }
        Build();
        // Comes before the settling run, so the starting level is reported before a frame has
        // passed.
        manager->SetMainCharacter(shooter);
        test.RunFor(SETTLE);
    }
};

TEST_F(ShooterInGameTest, TheGameHearsTheFirstLevelAndTheTriggerAFrameAfterTheGuns) {
    BuildGame();
    EXPECT_FALSE(manager->UseTutorialDifficultyParams()) << "level 0 was reported before the first frame";
    EXPECT_EQ(screens.gameStarts, 0) << "level 0 does not start the scored game";
    Stick({0.0f, 1.0f});
    test.RunFrames(1);
    EXPECT_EQ(guns[0]->presses, 1);
    EXPECT_TRUE(screens.firing.empty()) << "the reticle follows a frame later";
    test.RunFrames(1);
    EXPECT_EQ(screens.firing, (std::vector<bool>{true}));
    Stick({});
    // The release takes two frames as well: one for the guns and one more for the reticle.
    test.RunFrames(2);
    EXPECT_EQ(screens.firing, (std::vector<bool>{true, false}));

    // A kill at level 0 wins the second gun, and leaving level 0 is what starts the scored game.
    manager->OnWhiteGruntKilled();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_EQ(screens.gameStarts, 1) << "the first gun won starts the scored game";
}

// From level 1 the first bullet costs a level and the second, at level 0, kills.
TEST_F(ShooterInGameTest, BulletsHitThroughTheGameManagerUntilThePlayerIsDead) {
    BuildGame();
    UnlockTo(1);
    const Engine::ObjectTemplate bulletTemplate = Testing::Weapons::BulletTemplate(false);
    Engine::Collider* bullet =
        test.world.Instantiate(bulletTemplate, {0.0f, -3.0f}, 0.0f)->GetComponent<Engine::Collider>();
    shooter->OnGotHit(bullet);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    // Half a second outlasts the invulnerability window, so the next bullet counts as a new hit.
    test.RunFor(0.5f);
    shooter->OnGotHit(bullet);
    EXPECT_FALSE(manager->IsPlayerAlive());
    EXPECT_EQ(indicator.resets, 1);

    test.RunFor(0.5f);
    // Stops the craft so that any upward speed can come only from the hit that follows.
    body->SetVelocity({});
    shooter->OnGotHit(bullet);
    EXPECT_GT(body->Velocity().y, 0.0f) << "a dead craft is still knocked about";
    EXPECT_EQ(indicator.resets, 1) << "but not hit again";
}

TEST_F(ShooterInGameTest, TheTopLevelRaisesTheShieldAndItsLastSpikeLowersIt) {
    BuildGame();
    // With all guns unlocked, one more kill cannot raise the level and raises the shield instead.
    UnlockTo(GUNS - 1);
    manager->OnWhiteGruntKilled();
    ASSERT_TRUE(shooter->SpikesEnabled());
    for (int spike = 0; spike < FakeShield::SPIKES; ++spike) {
        shooter->OnPlayerHit();
        test.RunFor(0.5f);
    }
    EXPECT_FALSE(shooter->SpikesEnabled());
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), GUNS - 1) << "the shield took every hit";
}

} // namespace
