// The arena's grid in the game scene as the boot builds it: the craft's blasts,
// a red grunt's blast and a grunt's death bend it where they happen and nowhere
// else, reduced flashing bends it less, and nothing of the game hears back from it.

#include "content/ArenaGridImpacts.h"
#include "bot/AttractMode.h"
#include "report/RecordedGame.h"
#include "content/GameScene.h"
#include "bot/SessionBot.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/SpringGridRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "player/CharacterShooter.h"

#include "content/enemies/GruntLineUp.h"

#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using Quillfen::Content::GruntColour;
using Flash = General::Animation::AnimatablePostProcessUtil;

constexpr float FRAME = 1.0f / 60.0f;

struct GameWorld {
    Testing::ScratchGameData data{"arena-grid"};
    Engine::HeadlessHost host;
    // The grid moves as its frames are drawn, and a headless host wants none unless asked.
    bool framesWanted = [this] {
        // This has to run after the host is built and before the game, and members are built in
        // the order they are declared; moved below the game, it would be set after the boot.
        host.Recorder().SetWantsFrames(true);
        return true;
    }();
    Quillfen::Content::RecordedGame game{host, {.seed = 2, .mute = true}};
    // The strength is shared by the whole process, so it is remembered here and put back on
    // destruction; otherwise a test that lowers it would change the tests that follow.
    float flashStrength = Flash::FlashStrength();

    ~GameWorld() {
        Flash::SetFlashStrength(flashStrength);
    }

    // Rounds to the nearest frame, so a run of one FRAME gives one tick: 1 + 0.5 is cut to 1. A
    // run of 0.15 seconds gives 9.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) game.Tick(FRAME);
    }
    Quillfen::CharacterShooter* Shooter() {
        Engine::SceneObject* craft = Quillfen::Content::GameScene::FindCraft(game.World());
        return craft ? craft->GetComponent<Quillfen::CharacterShooter>() : nullptr;
    }
    // Looked up anew at each call, since the grid belongs to the active scene; null when no root
    // has one.
    Engine::SpringGrid* Grid() {
        for (Engine::SceneObject* root : game.World().ActiveScene().roots)
            if (auto* grid = root->GetComponentInChildren<Engine::SpringGridRenderer>()) return &grid->Grid();
        return nullptr;
    }
    // How far the grid's point nearest `at` is from home.
    float BentAt(Engine::Vector2 at) {
        const Engine::SpringGrid& grid = *Grid();
        // Turns a place into grid indices by its distance from the first point at rest. With that
        // corner at x = -10 and a spacing of 0.5, for example, x = 2 would give (2 + 10) / 0.5 =
        // 24.
        const Engine::Vector2 corner = grid.RestPosition(0, 0);
        const float spacing = grid.Settings().spacing;
        return grid
            .Displacement(static_cast<int>(std::lround((at.x - corner.x) / spacing)),
                          static_cast<int>(std::lround((at.y - corner.y) / spacing)))
            .Magnitude();
    }
};

TEST(ArenaGridImpacts, TheCraftsBlastsAndTheGruntsDeathsBendTheGridWhereTheyHappen) {
    GameWorld world;
    world.RunFor(1.0f);
    ASSERT_NE(world.Grid(), nullptr);
    ASSERT_NE(world.Shooter(), nullptr);
    EXPECT_TRUE(world.Grid()->IsAtRest()) << "the craft stands still";

    world.Shooter()->OnUnlockGun(); // a blast round the craft, at the centre
    world.RunFor(0.2f);
    EXPECT_GT(world.BentAt({2.0f, 0.0f}), 0.05f);
    EXPECT_LT(world.BentAt({7.0f, 7.0f}), 1e-3f);
    // Lets the first blast die down, so that the cases start from a flat grid.
    world.RunFor(5.0f);
    ASSERT_TRUE(world.Grid()->IsAtRest());

    struct Case {
        GruntColour colour;
        Engine::Vector2 at;
    };
    for (const Case& c : {Case{GruntColour::Green, {5.0f, -5.0f}}, Case{GruntColour::Red, {-5.0f, 5.0f}}}) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        Quillfen::BaseSawGrunt* grunt = Testing::Content::TakeGrunt(c.colour);
        ASSERT_NE(grunt, nullptr);
        Testing::Content::SpawnAt(*grunt, c.colour, c.at);
        // The grid must still be at rest with the grunt in place, which leaves the hit below as
        // the cause of the bend.
        world.RunFor(0.5f);
        ASSERT_TRUE(world.Grid()->IsAtRest());
        Testing::Content::BodyOf(*grunt)->OnExplosionDamage(100.0f, 0.0f, {1.0f, 0.0f});
        world.RunFor(0.15f);
        EXPECT_GT(world.BentAt(c.at + Engine::Vector2{1.0f, 0.0f}), 0.03f);
        EXPECT_LT(world.BentAt(-c.at), 1e-3f) << "the far corner";
        world.RunFor(5.0f);
    }
}

TEST(ArenaGridImpacts, ReducedFlashingBendsTheGridLess) {
    // Each call has a game of its own, so both start from a flat grid, and the strength is put
    // back when it ends.
    const auto bend = [](float flashStrength) {
        GameWorld world;
        world.RunFor(1.0f);
        // Set after the game world is built, so that the value the world puts back is the earlier
        // one.
        Flash::SetFlashStrength(flashStrength);
        world.Shooter()->OnUnlockGun();
        float largest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            world.RunFor(FRAME);
            // Takes the peak over half a second, frame by frame, as the two strengths needn't
            // reach theirs at the same moment.
            largest = std::max(largest, world.Grid()->LargestDisplacement());
        }
        return largest;
    };
    const float full = bend(1.0f), reduced = bend(0.25f);
    EXPECT_GT(reduced, 0.0f);
    // A quarter of the strength has to bend it less than half as far, which leaves room for a
    // response that isn't proportional.
    EXPECT_LT(reduced, 0.5f * full);
}

// The bot plays the same seed twice, once with the grid's listener taken out: the runs are the same.
TEST(ArenaGridImpacts, TheGameRunsTheSameWithoutTheGridListening) {
    const auto play = [](bool listening) {
        GameWorld world;
        Engine::Runtime& runtime = world.game.World();
        Quillfen::Content::SessionBot bot(runtime,
                                          {.seed = 4,
                                           .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f,
                                           .games = 0,
                                           .giveUpSeconds = 0.0f});
        Quillfen::Content::AttractMode attract(runtime, bot, 4);
        world.game.SetInputSource(&attract);
        const auto deafen = [&runtime] {
            for (Engine::SceneObject* root : runtime.ActiveScene().roots)
                if (auto* impacts = root->GetComponentInChildren<Quillfen::Content::ArenaGridImpacts>())
                    runtime.Destroy(impacts);
        };
        if (!listening) {
            deafen();
            // A scene loaded later can bring a listener of its own, so it is taken out after each
            // load as well as from the scene already running.
            runtime.Scenes().SceneLoaded.Subscribe([deafen](const Engine::Scene&) { deafen(); });
        }
        world.RunFor(40.0f);
        std::ostringstream report;
        world.game.Report().WriteJson(report);
        return report.str();
    };
    const std::string heard = play(true);
    // Without this the next check would also pass if the report had no such entry.
    ASSERT_NE(heard.find("\"explosions\": "), std::string::npos);
    EXPECT_EQ(heard.find("\"explosions\": 0,"), std::string::npos) << "the craft set off a blast";
    EXPECT_EQ(heard, play(false));
}

} // namespace
