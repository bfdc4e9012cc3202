// Whole games of the game scene played by the bot, headless: the spawners send
// in every colour on the difficulty table, the bot kills them, the score grows,
// and the same seed plays the same game.

#include "GruntCensus.h"

#include "bot/BotInput.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "game/GameScoreManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "support/GameFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Quillfen::Content::GruntColour;
using Quillfen::Content::GruntKind;
using Quillfen::Content::GruntKinds;

using Testing::Display::FRAME;

// A game on a data folder of its own, the bot at the sticks, its grunts counted.
struct BotGame {
    std::filesystem::path data;
    // Exists only so that UseData runs in the initialiser list. Members are built in the order
    // they are declared, so this must stay between the folder's path and the game, which has to
    // boot with the settings of its own folder.
    bool dataSet;
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game;
    Quillfen::Content::BotInput bot;
    Testing::Content::GruntCensus census;
    float clock = 0.0f;
    // Negative until a white grunt has been seen.
    float firstWhiteAt = -1.0f;

    // The process id and seed in the folder's name keep test processes running side by side out of
    // each other's data.
    explicit BotGame(uint64_t seed)
        : data(std::filesystem::temp_directory_path() /
               ("quillfen-grunt-game-" + std::to_string(::getpid()) + "-" + std::to_string(seed))),
          dataSet(UseData(data)), game(host, {.seed = seed}),
          bot(game.World(), seed, Quillfen::Content::GameScene::HALF_SIZE - 1.0f), census(game.World()) {
        game.SetInputSource(&bot);
    }
    // The override is dropped and the settings reloaded before the folder is deleted, so the next
    // test does not start out pointing at it.
    ~BotGame() {
        Engine::DataFolder::ResetForTests();
        Engine::SettingsStore::Reload();
        std::filesystem::remove_all(data);
    }
    static bool UseData(const std::filesystem::path& folder) {
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(folder.string());
        Engine::SettingsStore::Reload();
        return true;
    }

    // Takes a time on the game's clock, not a length: after 60, a call with 120 plays one more
    // minute. The half frame taken off absorbs rounding in the sum, so a clock at 59.9999 does not
    // get an extra tick.
    void PlayUntil(float seconds) {
        while (clock < seconds - 0.5f * FRAME) {
            game.Tick(FRAME);
            clock += FRAME;
            census.Observe();
            if (firstWhiteAt < 0.0f && census.Of(GruntColour::White).spawned > 0) firstWhiteAt = clock;
        }
    }
    // Looks at the scene's root objects only, and gives -1 if none of them keeps the score.
    int Score() {
        for (Engine::SceneObject* root : game.World().ActiveScene().roots)
            if (auto* scoring = root->GetComponent<Quillfen::GameScoreManager>()) return scoring->Score();
        return -1;
    }
    Engine::Vector2 CraftPosition() {
        Engine::SceneObject* craft = Quillfen::Content::GameScene::FindCraft(game.World());
        return craft ? craft->GetTransform().Position() : Engine::Vector2{};
    }
};

TEST(GruntGame, TwoMinutesOfPlayMeetEveryColourAndTheScoreKeepsGrowing) {
    BotGame play(3);
    // The pools add up to 43 bodies before the first tick, so a change to a pool's size has to be
    // made here too.
    ASSERT_EQ(play.census.BodyCount(), 14 + 10 + 5 + 3 + 3 + 8) << "every colour's pool is made";
    play.PlayUntil(60.0f);
    const int scoreAtOneMinute = play.Score();
    play.PlayUntil(120.0f);

    // Needed beside the next check, which the unset value of -1 would pass.
    EXPECT_GT(play.firstWhiteAt, 0.0f);
    EXPECT_LT(play.firstWhiteAt, 60.0f) << "the tutorial's way out comes within the first minute";
    int kills = 0;
    for (const GruntKind& kind : GruntKinds::All()) {
        const Testing::Content::GruntCensus::Count& count = play.census.Of(kind.colour);
        EXPECT_GT(count.spawned, 0) << kind.templateName << " comes in two minutes";
        kills += count.killed;
    }
    EXPECT_GT(play.census.Of(GruntColour::Green).killed, 10);
    EXPECT_GT(play.census.Of(GruntColour::White).killed, 0) << "a gun is won";
    EXPECT_GT(kills, 30);
    EXPECT_GT(scoreAtOneMinute, 0);
    EXPECT_GT(play.Score(), scoreAtOneMinute) << "the second minute scores on top of the first";
}

TEST(GruntGame, TheSameSeedPlaysTheSameGame) {
    std::array<Testing::Content::GruntCensus::Count, GruntKinds::COUNT> counts[2];
    int scores[2] = {};
    Engine::Vector2 crafts[2];
    for (int run = 0; run < 2; ++run) {
        // Destroyed at the end of each pass, folder included, so the second run finds nothing left
        // by the first although both use the same path.
        BotGame play(4);
        play.PlayUntil(45.0f);
        counts[run] = play.census.Counts();
        scores[run] = play.Score();
        crafts[run] = play.CraftPosition();
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(scores[0], scores[1]);
    // Compared exactly, with no tolerance: the same seed must repeat every step.
    EXPECT_EQ(crafts[0], crafts[1]);
    // Rules out two runs that match only because nothing was scored.
    EXPECT_GT(scores[0], 0);
}

} // namespace
