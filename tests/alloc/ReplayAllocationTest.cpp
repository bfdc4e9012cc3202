// Counts heap allocations while a game records, and while its replay plays
// back: neither may take anything from the heap per frame. Its own program,
// because it replaces operator new.

#include "bot/BotInput.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "replay/GameRecorder.h"
#include "replay/ReplayPlayer.h"
#include "replay/format/ReplayFile.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace Quillfen;
constexpr uint64_t SEED = 7;
constexpr float FRAME = 1.0f / 60.0f;
// Frames run uncounted before each count, 30 seconds of game time at 1/60 s a frame, so that
// storage which grows once early on stays out of it.
constexpr int WARM_UP = 1800;
constexpr int COUNTED = 1800;

// Must carry the same SEED and FRAME that the recording game is booted and ticked with; otherwise
// the header would describe a different game from the one recorded.
Replay::ReplayHeader Start() {
    Replay::ReplayHeader start;
    start.seed = SEED;
    start.frameTime = FRAME;
    start.gameVersion = "test";
    start.firstScene = Replay::ReplayHeader::FirstScene::Game;
    return start;
}

TEST(ReplayAllocations, NeitherRecordingNorPlayingAllocatesPerFrame) {
    std::string recorded;
    {
        Engine::HeadlessHost host;
        Content::GameBoot game(host, {.seed = SEED, .firstScene = ""});
        Content::BotInput bot(game.World(), SEED, Content::GameScene::HALF_SIZE - 1.0f);
        Replay::GameRecorder recorder(game.World(), bot,
                                      {.start = Start(), .recordPath = "", .dataFolder = "", .capacity = 0});
        // Set before the first Tick so that the recording starts with frame one; a later start
        // would miss the frame count asserted below.
        game.SetInputSource(&recorder);
        game.World().Scenes().LoadFirstScene(Content::GameScene::NAME);
        for (int i = 0; i < WARM_UP; ++i) game.Tick(FRAME);
        Testing::AllocationCounter::Start();
        for (int i = 0; i < COUNTED; ++i) game.Tick(FRAME);
        EXPECT_EQ(Testing::AllocationCounter::Stop(), 0)
            << "heap allocations in " << COUNTED << " recorded frames";
        // Encoded after the count has ended and kept outside the block, because the playback below
        // runs in a new host and game once these are gone.
        recorded = recorder.Encoded().value_or("");
    }
    const Replay::ReplayFile::Decoded decoded = Replay::ReplayFile::Decode(recorded);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    // Asserted rather than expected: the loops below dereference Step 3600 times, and a shorter
    // recording would leave them an empty optional.
    ASSERT_EQ(decoded.replay->header.frames, static_cast<uint32_t>(WARM_UP + COUNTED));

    Engine::HeadlessHost host;
    Content::GameBoot game(host, {.seed = SEED, .firstScene = ""});
    Replay::ReplayPlayer player(game.World(), *decoded.replay);
    game.SetInputSource(&player);
    game.World().Scenes().LoadFirstScene(Content::GameScene::NAME);
    for (int i = 0; i < WARM_UP; ++i) game.Tick(*player.Step());
    Testing::AllocationCounter::Start();
    for (int i = 0; i < COUNTED; ++i) game.Tick(*player.Step());
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0) << "heap allocations in " << COUNTED << " played frames";
    // All 3600 frames are used up, so one more Step has nothing to give.
    EXPECT_FALSE(player.Step());
    EXPECT_TRUE(player.Verified()) << "the recording plays back to its checksums";
}

} // namespace
