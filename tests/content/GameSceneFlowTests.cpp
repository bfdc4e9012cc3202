// The game scene as the boot builds it: its game manager fades it in, runs the
// craft's game, restarts it through the scene loader after a death in the
// tutorial, and the run's report counts what happened from the game's own
// events.

#include "content/GameScene.h"
#include "content/enemies/GruntKinds.h"
#include "game/GameManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "player/CharacterShooter.h"
#include "report/RecordedGame.h"

#include "content/enemies/GruntLineUp.h"
#include "enemies/BaseSawGruntSpike.h"
#include "support/GameFrame.h"

#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using Quillfen::CharacterShooter;
using Quillfen::GameManager;

using Testing::Display::FRAME;

struct GameWorld {
    // A scored game writes its first-run mark; keep it out of the player's data.
    Testing::ScratchGameData data{"scene-flow"};
    Engine::HeadlessHost host;
    Quillfen::Content::RecordedGame game{host, {.seed = 2}};

    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) game.Tick(FRAME);
    }
    Engine::SceneObject* Craft() { return Quillfen::Content::GameScene::FindCraft(game.World()); }
    CharacterShooter* Shooter() { return Craft() ? Craft()->GetComponent<CharacterShooter>() : nullptr; }
    float Exposure() {
        for (Engine::SceneObject* root : game.World().PersistentScene().roots)
            if (auto* volume = root->GetComponent<Engine::PostProcessVolume>())
                return volume->Get<Engine::ColorAdjustments>()->PostExposure();
        return 0.0f;
    }
};

TEST(GameSceneFlow, TheSceneFadesInAndItsManagerRunsTheCraftsGame) {
    GameWorld world;
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->MainCharacter(), world.Shooter());
    world.RunFor(0.1f);
    EXPECT_LT(world.Exposure(), -5.0f) << "the scene starts dark";
    world.RunFor(3.5f);
    EXPECT_FLOAT_EQ(world.Exposure(), 0.0f) << "and is fully in after the fade";
    EXPECT_FALSE(GameManager::Instance()->UseTutorialDifficultyParams())
        << "the craft's first level report has been heard";
}

TEST(GameSceneFlow, ADeathInTheTutorialLoadsTheGameSceneAgainWithAFreshCraftAndManager) {
    GameWorld world;
    world.RunFor(1.0f);
    // Weak handles: the new craft and manager may well take the old ones' memory.
    const Engine::Ref<CharacterShooter> firstShooter = world.Shooter();
    const Engine::Ref<GameManager> firstManager = GameManager::Instance();
    ASSERT_NE(world.Shooter(), nullptr);
    world.Shooter()->OnPlayerHit(); // at level 0, without a shield: the end
    world.RunFor(0.1f);
    ASSERT_NE(firstManager.Get(), nullptr);
    EXPECT_FALSE(firstManager.Get()->IsPlayerAlive());

    world.RunFor(3.0f + 8.0f + 1.0f); // the wait after death, the fade out, the load
    EXPECT_EQ(world.game.Report().sceneLoads, 2);
    ASSERT_NE(world.Craft(), nullptr);
    EXPECT_EQ(firstShooter.Get(), nullptr) << "the old craft is gone";
    EXPECT_NE(world.Shooter(), nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(firstManager.Get(), nullptr) << "the old manager is gone";
    EXPECT_TRUE(GameManager::Instance()->IsPlayerAlive());
    EXPECT_EQ(world.game.Report().deaths, 1);
}

TEST(GameSceneFlow, TheReportCountsUnlocksHitsAndTheDeathWithTheirBlasts) {
    GameWorld world;
    world.RunFor(1.0f);
    CharacterShooter* shooter = world.Shooter();
    ASSERT_NE(shooter, nullptr);
    shooter->OnUnlockGun();
    shooter->OnUnlockGun();
    world.RunFor(2.0f);
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 2);
    // Each hit after the invulnerability window: two demotions, then the end.
    // A second hit inside the window costs nothing but is still a hit with its small blast.
    for (int hit = 0; hit < 3; ++hit) {
        shooter->OnPlayerHit();
        if (hit == 0) shooter->OnPlayerHit();
        world.RunFor(1.0f);
    }
    shooter->OnPlayerHit(); // the player is dead: not forwarded, not counted
    world.RunFor(0.5f);

    const Quillfen::Content::RunReport& report = world.game.Report();
    EXPECT_EQ(report.gunLevelMax, 2);
    EXPECT_EQ(report.demotions, 2);
    EXPECT_EQ(report.deaths, 1);
    EXPECT_EQ(report.playerHits, 3 + 1);
    EXPECT_EQ(report.explosions, 2 + 2 + 1 + 1);
    EXPECT_GE(report.slowMotions, 3) << "the blasts slow time";
    EXPECT_EQ(report.bulletTimes, 0);
    EXPECT_LT(report.gameSeconds, static_cast<double>(report.frames) * FRAME) << "slow motion runs behind";
}

TEST(GameSceneFlow, TheReportSplitsTheLivingCraftsTimeByGunLevel) {
    GameWorld world;
    world.RunFor(2.0f);
    CharacterShooter* shooter = world.Shooter();
    ASSERT_NE(shooter, nullptr);
    const double beforeUnlock = world.game.Report().gameSeconds;
    shooter->OnUnlockGun();
    world.RunFor(3.0f);
    const double beforeDeath = world.game.Report().gameSeconds;
    shooter->OnPlayerHit();
    world.RunFor(1.0f); // the invulnerability window
    const double atDeath = world.game.Report().gameSeconds;
    shooter->OnPlayerHit();
    world.RunFor(2.0f);
    ASSERT_FALSE(GameManager::Instance()->IsPlayerAlive());

    const Quillfen::Content::RunReport& report = world.game.Report();
    const auto& seconds = report.gunLevelSeconds;
    const double frame = FRAME;
    EXPECT_NEAR(seconds[1], beforeDeath - beforeUnlock, 2 * frame) << "until the demotion";
    EXPECT_NEAR(seconds[0] + seconds[1], atDeath, 2 * frame) << "the living craft's whole time";
    EXPECT_GT(report.gameSeconds, atDeath + 0.1) << "the dead craft's time is not counted";
    for (size_t level = 2; level < seconds.size(); ++level) EXPECT_EQ(seconds[level], 0.0) << level;
}

TEST(GameSceneFlow, BulletTimeIsCountedOncePerStartNotPerExtension) {
    GameWorld world;
    world.RunFor(1.0f);
    GameManager::Instance()->OnBlueGruntKilled(2.0f);
    world.RunFor(1.0f);
    GameManager::Instance()->OnBlueGruntKilled(2.0f); // extends it
    world.RunFor(3.0f);
    GameManager::Instance()->OnBlueGruntKilled(1.0f);
    world.RunFor(2.0f);
    EXPECT_EQ(world.game.Report().bulletTimes, 2);
    EXPECT_EQ(world.game.Report().slowMotions, 0) << "bullet time is not a slow motion of its own";
}

// A red grunt shot down beside a green one: its spikes first, then its body,
// and its blast takes the green one with it.
TEST(GameSceneFlow, TheReportCountsKillsByColourTheSpikesShotOffAndWhatABlastKilled) {
    using Quillfen::Content::GruntColour;
    using namespace Testing::Content;
    GameWorld world;
    world.RunFor(1.0f);
    Quillfen::BaseSawGrunt* red = TakeGrunt(GruntColour::Red);
    Quillfen::BaseSawGrunt* green = TakeGrunt(GruntColour::Green);
    ASSERT_TRUE(red && green);
    SpawnAt(*red, GruntColour::Red, {7.0f, 6.0f});
    SpawnAt(*green, GruntColour::Green, {7.0f, 6.8f});
    world.RunFor(0.2f);

    Quillfen::BaseSawGruntBody* redBody = BodyOf(*red);
    ASSERT_NE(redBody, nullptr);
    const int spikes = static_cast<int>(redBody->Spikes().size());
    ASSERT_GT(spikes, 0);
    for (Quillfen::BaseSawGruntSpike* spike : redBody->Spikes()) spike->OnDamaged(100.0f, 0.0f, {1.0f, 0.0f});
    redBody->OnDamaged(100.0f, 0.0f, {1.0f, 0.0f});
    world.RunFor(2.0f);

    const Quillfen::Content::RunReport& report = world.game.Report();
    Quillfen::Content::RunReport::Kills kills{};
    kills[static_cast<size_t>(GruntColour::Red)] = 1;
    kills[static_cast<size_t>(GruntColour::Green)] = 1;
    EXPECT_EQ(report.kills, kills);
    EXPECT_EQ(report.killsByMinute[0], kills) << "both in the game's first minute";
    EXPECT_EQ(report.killsByMinute[1], Quillfen::Content::RunReport::Kills{});
    EXPECT_EQ(report.spikesBroken, spikes) << "the green one's spikes went in the blast, not to a shot";
    EXPECT_EQ(report.redExplosions, 1);
    EXPECT_EQ(report.explosionKills, 1) << "the red one was shot, the green one blown up";
    EXPECT_EQ(report.games, 1);
    EXPECT_EQ(report.scoredGames, 0) << "still the tutorial";
    EXPECT_GT(report.scoreMax, 0);
    EXPECT_EQ(report.scoresSaved, 0);
}

// The hit that ends a game is named by what dealt it: a touching grunt's
// colour, or "unknown" for a hit that came without a hitter.
TEST(GameSceneFlow, TheReportNamesWhatKilledTheCraftGameByGame) {
    using Quillfen::Content::GruntColour;
    using Quillfen::Content::RunReport;
    using namespace Testing::Content;
    GameWorld world;
    world.RunFor(1.0f);
    const GruntColour killers[] = {GruntColour::Purple, GruntColour::Red};
    for (GruntColour colour : killers) {
        Quillfen::BaseSawGrunt* grunt = TakeGrunt(colour);
        ASSERT_NE(grunt, nullptr);
        ASSERT_NE(world.Craft(), nullptr);
        SpawnAt(*grunt, colour, world.Craft()->GetTransform().Position());
        world.RunFor(0.5f);
        ASSERT_FALSE(GameManager::Instance()->IsPlayerAlive()) << static_cast<int>(colour);
        world.RunFor(3.0f + 8.0f + 1.0f); // the tutorial's death loads the game again
    }
    ASSERT_NE(world.Shooter(), nullptr);
    world.Shooter()->OnPlayerHit();
    world.RunFor(0.5f);

    const RunReport& report = world.game.Report();
    ASSERT_EQ(report.gamesPlayed.size(), 3u);
    EXPECT_EQ(report.gamesPlayed[0].deathCause, static_cast<int>(GruntColour::Purple));
    EXPECT_EQ(report.gamesPlayed[1].deathCause, static_cast<int>(GruntColour::Red));
    EXPECT_EQ(report.gamesPlayed[2].deathCause, RunReport::UNKNOWN_CAUSE);
    EXPECT_STREQ(report.LastDeathCause(), "unknown");
    RunReport::DeathCauses causes{};
    causes[static_cast<size_t>(GruntColour::Purple)] = 1;
    causes[static_cast<size_t>(GruntColour::Red)] = 1;
    causes[RunReport::UNKNOWN_CAUSE] = 1;
    EXPECT_EQ(report.deathsByCause, causes);
    EXPECT_EQ(report.deaths, 3);
    EXPECT_GT(report.gamesPlayed[0].gunLevelSeconds[0], 0.9) << "each game keeps its own time";
    EXPECT_LT(report.gamesPlayed[0].gunLevelSeconds[0], 2.0);
}

} // namespace
