// Counts heap allocations while the headless arena plays, after a warm-up.
// Play must take nothing from the heap: everything spawned comes from pools
// made at load time. Its own program, because it replaces operator new.

#include "audio/AudioManager.h"
#include "bot/BotInput.h"
#include "content/AssetLocator.h"
#include "content/GameBoot.h"
#include "content/GameLayers.h"
#include "content/GameScene.h"
#include "content/assets/CharacterInfoAsset.h"
#include "content/player/CraftBuilder.h"
#include "content/weapons/BulletPoolSize.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "movement/TopDownMovement.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "weapons/BaseTransformBoundBullet.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

TEST(ArenaAllocations, NoHeapAllocationPerFrameAfterWarmUp) {
    using namespace Quillfen::Content;
    Engine::HeadlessHost host;
    host.Recorder().SetWantsFrames(true); // whole frames, their preparation included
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
    // Half a minute: the first white grunt falls in it, and with it the one
    // write of the device's first-run mark when the scored game starts.
    for (int i = 0; i < 1800; ++i) frame();
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 1800; ++i) frame();
    const long allocations = Testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << "heap allocations in 1800 frames of play";
    EXPECT_TRUE(soundtrackHeard);
}

// The right stick held where the test says.
struct HeldSticks : Engine::InputSource {
    Engine::Vector2 aim;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = aim;
    }
};

// Every spawn delay in the file made longer than the test, so that no grunt
// stops a bullet however the game is tuned.
void KeepTheGruntsAway(const std::filesystem::path& file) {
    nlohmann::json params = nlohmann::json::parse(std::ifstream(file));
    const std::function<void(nlohmann::json&)> lengthen = [&](nlohmann::json& node) {
        for (auto item = node.begin(); item != node.end(); ++item) {
            if (node.is_object() && item.key().size() > 5 &&
                item.key().compare(item.key().size() - 5, 5, "Delay") == 0)
                *item = 999;
            else if (item->is_structured())
                lengthen(*item);
        }
    };
    lengthen(params);
    std::ofstream(file) << params.dump(2);
}

// The game's assets with the craft's bullet pool at the least size start-up
// accepts and no grunts, so that firing from corner to corner keeps nearly all of it alive.
struct LeastBulletPool {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillfen-alloc-pool-" + std::to_string(::getpid()));
    int32_t size = 0;

    LeastBulletPool() {
        namespace fs = std::filesystem;
        fs::remove_all(folder);
        fs::copy(Quillfen::Content::AssetLocator::Folder(), folder, fs::copy_options::recursive);
        Quillfen::Content::GameLayers::Register();
        const Quillfen::CharacterInfo info = Quillfen::Content::CharacterInfoAsset::Load(folder.string());
        size = Quillfen::Content::BulletPoolSize::Required(Quillfen::Content::CraftBuilder::GUN_COUNT,
                                                           info.InitialFireRate,
                                                           info.FireRateMultiplierOnUnscaledTime);
        std::ofstream(folder / "PoolInfo" / "PlayerBullet.json")
            << R"({"template": "PlayerBullet", "poolType": "BaseTransformBoundBullet", "poolCount": )" << size
            << "}";
        KeepTheGruntsAway(folder / "GameParamsInfo.json");
        KeepTheGruntsAway(folder / "SpawnParamsInfo.json");
        Quillfen::Content::AssetLocator::SetOverride(folder.string());
    }
    ~LeastBulletPool() {
        Quillfen::Content::AssetLocator::SetOverride("");
        std::filesystem::remove_all(folder);
    }
};

// Bullet time comes and goes the way the game manager brings it.
void SetBulletTime(Quillfen::CharacterShooter& shooter, bool on) {
    TimeUtil* time = TimeUtil::Instance();
    time->SetBlockChange(false);
    if (on)
        time->SetBulletTimeScale(60.0f);
    else
        time->ResetTimeScale();
    shooter.SetUsingUnscaledTime(on);
}

TEST(ArenaAllocations, NoHeapAllocationWhileEveryGunFiresAtTheTopLevelWithTheBulletPoolFull) {
    using namespace Quillfen::Content;
    LeastBulletPool pool;
    Engine::HeadlessHost host;
    host.Recorder().SetWantsFrames(true); // whole frames, their preparation included
    GameBoot game(host, {.seed = 9});
    HeldSticks sticks;
    game.SetInputSource(&sticks);
    Engine::SceneObject* craft = GameScene::FindCraft(game.World());
    ASSERT_NE(craft, nullptr);
    auto* shooter = craft->GetComponent<Quillfen::CharacterShooter>();
    ASSERT_NE(shooter, nullptr);
    std::vector<General::Base::BaseTransformBoundBullet*> bullets;
    ObjectPooling::ObjectPool::Instance()->Object().GetComponentsInChildren(bullets, true);
    // The craft's own, not the grunts' that share their kind.
    std::erase_if(bullets, [](const General::Base::BaseTransformBoundBullet* bullet) {
        return bullet->Object().Layer() != GameLayers::PLAYER_BULLET;
    });
    ASSERT_EQ(bullets.size(), static_cast<size_t>(pool.size));

    const float corner = GameScene::HALF_SIZE - CraftBuilder::RADIUS - 0.2f;
    craft->GetComponent<General::Movement::TopDownMovement>()->SetPosition({-corner, -corner});
    const Engine::Vector2 acrossTheArena = Engine::Vector2{1.0f, 1.0f}.Normalized();
    sticks.aim = acrossTheArena * 0.2f; // aiming, inside the dead zone
    for (int i = 0; i < 60; ++i) game.Tick(1.0f / 60.0f);
    while (!shooter->AtMaxUnlockLevel()) shooter->OnUnlockGun();

    int frameIndex = 0;
    int mostAlive = 0;
    const auto frame = [&] {
        // Fire for a while and let go a moment, every other time in bullet time, as a player would.
        const int phase = frameIndex % 400;
        sticks.aim = phase < 370 ? acrossTheArena : acrossTheArena * 0.2f;
        if (phase == 0) SetBulletTime(*shooter, frameIndex % 800 == 400);
        ++frameIndex;
        game.Tick(1.0f / 60.0f);
        int alive = 0;
        for (const auto* bullet : bullets) alive += bullet->IsAlive() ? 1 : 0;
        mostAlive = std::max(mostAlive, alive);
    };
    for (int i = 0; i < 900; ++i) frame();
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 1800; ++i) frame();
    const long allocations = Testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << "heap allocations in 1800 frames of firing";
    EXPECT_GE(mostAlive, pool.size * 8 / 10) << "the pool was not nearly all in flight";
}

} // namespace
