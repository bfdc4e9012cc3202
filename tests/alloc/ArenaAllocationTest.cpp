// Counts heap allocations while the headless arena plays, after a warm-up.
// Play must take nothing from the heap: everything spawned comes from pools
// made at load time. Its own program, because it replaces operator new.

#include "audio/AudioManager.h"
#include "content/BotInput.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(ArenaAllocations, NoHeapAllocationPerFrameAfterWarmUp) {
    using namespace Quillfen::Content;
    Engine::HeadlessHost host;
    GameBoot game(host, {.seed = 7});
    BotInput bot(game.World(), 7, GameScene::HALF_SIZE - 1.0f);
    game.SetInputSource(&bot);
    ASSERT_NE(GameScene::FindCraft(game.World()), nullptr);

    using EventClipType = General::Audio::Enums::EventClipType;
    General::Audio::AudioManager* sound = General::Audio::AudioManager::Instance();
    ASSERT_NE(sound, nullptr);
    int frameIndex = 0;
    bool soundtrackHeard = false;
    const auto frame = [&] {
        if (frameIndex == 800)
            soundtrackHeard = sound->GetPlayingSource(EventClipType::GameSoundtrack) != nullptr;
        // Sounds come and go as in play: shots often, a kill now and then, music once.
        if (frameIndex % 6 == 0) sound->Play(EventClipType::BulletShoot);
        if (frameIndex % 45 == 0) sound->Play(EventClipType::GruntKill);
        if (frameIndex == 700) sound->Play(EventClipType::GameSoundtrack);
        if (frameIndex == 1900) sound->Stop(EventClipType::GameSoundtrack);
        ++frameIndex;
        game.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 600; ++i) frame();
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 1800; ++i) frame();
    const long allocations = Testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << "heap allocations in 1800 frames of play";
    EXPECT_TRUE(soundtrackHeard);
}

} // namespace
