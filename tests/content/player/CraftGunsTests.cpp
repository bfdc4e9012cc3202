// The craft as the game scene builds it, through the sticks a player uses: its
// guns at the top unlock level all firing at once, at normal time and in bullet
// time, from the real templates and tuning assets and a bullet pool of the
// least size start-up accepts.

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
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "support/GameFrame.h"
#include "weapons/BaseAnimatableGun.h"
#include "weapons/BaseTransformBoundBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using General::Base::BaseAnimatableGun;
using General::Base::BaseTransformBoundBullet;
using Quillfen::CharacterShooter;
using Quillfen::Content::CraftBuilder;

using Testing::Display::FRAME;

// The right stick, held where the test says.
struct Sticks : Engine::InputSource {
    Engine::Vector2 aim;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = aim;
    }
};

struct CraftWorld {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 3}};
    Sticks sticks;
    Engine::SceneObject* craft = nullptr;
    CharacterShooter* shooter = nullptr;
    std::vector<BaseAnimatableGun*> guns;

    CraftWorld() {
        game.SetInputSource(&sticks);
        craft = Quillfen::Content::GameScene::FindCraft(game.World());
        if (!craft) return;
        craft->GetComponentsInChildren(guns);
        shooter = craft->GetComponent<CharacterShooter>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game.Tick(FRAME);
    }

    // From one corner toward the other, the longest flight a bullet can have,
    // with the stick inside its dead zone: aiming, not firing.
    void AimAcrossTheArena() {
        const float corner = Quillfen::Content::GameScene::HALF_SIZE - CraftBuilder::RADIUS - 0.2f;
        craft->GetComponent<General::Movement::TopDownMovement>()->SetPosition({-corner, -corner});
        sticks.aim = Engine::Vector2{1.0f, 1.0f}.Normalized() * 0.2f;
        Frames(30);
    }

    // Up every level, each layout played in turn, the unlocks' slow motions over.
    void UnlockEveryGun() {
        while (!shooter->AtMaxUnlockLevel()) shooter->OnUnlockGun();
        Frames(60 * 4);
    }

    std::vector<BaseTransformBoundBullet*> Bullets() const {
        std::vector<BaseTransformBoundBullet*> bullets;
        ObjectPooling::ObjectPool::Instance()->Object().GetComponentsInChildren(bullets, true);
        // The craft's own, not the grunts' that share their kind.
        std::erase_if(bullets, [](const BaseTransformBoundBullet* bullet) {
            return bullet->Object().Layer() != Quillfen::Content::GameLayers::PLAYER_BULLET;
        });
        return bullets;
    }
};

// Shots of one gun held for `steps` physics steps with `k` steps between
// shots: the first on the first step, the next k + 1 steps later, then every k.
int ExpectedShots(int steps, int k) { return steps < k + 2 ? 1 : 2 + (steps - (k + 2)) / k; }

TEST(CraftGuns, AreTheCraftsChildrenInUnlockOrderEachWithAFadeAndAFirePointAhead) {
    CraftWorld world;
    ASSERT_NE(world.shooter, nullptr);
    ASSERT_EQ(world.guns.size(), static_cast<size_t>(CraftBuilder::GUN_COUNT));
    for (size_t i = 0; i < world.guns.size(); ++i) {
        BaseAnimatableGun* gun = world.guns[i];
        EXPECT_EQ(gun->Object().Name(), "Gun " + std::to_string(i));
        EXPECT_NE(gun->SpriteFade(), nullptr) << "the craft fades its guns with itself";
        EXPECT_NE(gun->MuzzleFlash(), nullptr);
        EXPECT_GT(gun->FirePoint()->LocalPosition().y, 0.0f) << "the muzzle is at the barrel's far end";
    }
}

TEST(CraftGuns, GrowAndSpreadLevelByLevelWithoutEverTurningTheLongWay) {
    CraftWorld world;
    ASSERT_NE(world.shooter, nullptr);
    world.Frames(60);
    float previousSpread = -1.0f;
    for (int level = 0;; ++level) {
        // Only guns 0..level show, and the fan is wider at every level.
        float spread = 0.0f;
        for (size_t i = 0; i < world.guns.size(); ++i) {
            const Engine::Transform& gun = world.guns[i]->GetTransform();
            const bool shown = static_cast<int>(i) <= level;
            EXPECT_EQ(gun.LocalScale().x > 0.0f, shown) << "level " << level << " gun " << i;
            EXPECT_EQ(world.guns[i]->IsActive(), shown) << "level " << level << " gun " << i;
            float angle = std::fmod(gun.LocalAngle() + 540.0f, 360.0f) - 180.0f;
            if (shown) spread = std::max(spread, std::fabs(angle));
        }
        EXPECT_GT(spread, previousSpread) << "level " << level;
        previousSpread = spread;
        if (world.shooter->AtMaxUnlockLevel()) break;
        world.shooter->OnUnlockGun();
        // Watch the turn: no gun sweeps through more than its layouts are apart.
        std::vector<float> before;
        for (BaseAnimatableGun* gun : world.guns) before.push_back(gun->GetTransform().LocalAngle());
        world.Frames(60 * 2);
        for (size_t i = 0; i < world.guns.size(); ++i) {
            const float turned = std::fabs(world.guns[i]->GetTransform().LocalAngle() - before[i]);
            EXPECT_LT(turned, 45.0f) << "level " << level + 1 << " gun " << i;
        }
    }
}

struct FiringCase {
    const char* name;
    bool bulletTime;
    float stepScale; // of the physics step: the time scale then
};

void PrintTo(const FiringCase& c, std::ostream* out) { *out << c.name; }

// The game's assets with the craft's bullet pool cut to the least start-up accepts.
class CraftGunsFiring : public ::testing::TestWithParam<FiringCase> {
protected:
    fs::path assets = fs::temp_directory_path() / ("quillfen-least-pool-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(assets);
        fs::copy(QUILLFEN_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        Quillfen::Content::GameLayers::Register();
        const Quillfen::CharacterInfo info = Quillfen::Content::CharacterInfoAsset::Load(assets.string());
        least = Quillfen::Content::BulletPoolSize::Required(CraftBuilder::GUN_COUNT, info.InitialFireRate,
                                                            info.FireRateMultiplierOnUnscaledTime);
        std::ofstream(assets / "PoolInfo" / "PlayerBullet.json")
            << R"({"template": "PlayerBullet", "poolType": "BaseTransformBoundBullet", "poolCount": )"
            << least << "}";
        Quillfen::Content::AssetLocator::SetOverride(assets.string());
    }
    void TearDown() override {
        Quillfen::Content::AssetLocator::SetOverride("");
        fs::remove_all(assets);
    }

    int32_t least = 0;
};

TEST_P(CraftGunsFiring, AtTheTopLevelEveryGunFiresEveryShotAndEveryBulletDiesInsideTheArena) {
    const FiringCase& c = GetParam();
    CraftWorld world;
    ASSERT_NE(world.shooter, nullptr);
    ASSERT_EQ(world.guns.size(), static_cast<size_t>(CraftBuilder::GUN_COUNT));
    ASSERT_EQ(world.Bullets().size(), static_cast<size_t>(least));
    world.AimAcrossTheArena();
    world.UnlockEveryGun();
    if (c.bulletTime) {
        TimeUtil::Instance()->SetBulletTimeScale(60.0f);
        world.shooter->SetUsingUnscaledTime(true);
    }
    const Quillfen::CharacterInfo& info = world.shooter->Info();
    const float fireRate =
        info.InitialFireRate * (c.bulletTime ? info.FireRateMultiplierOnUnscaledTime : 1.0f);
    int shots = 0;
    for (BaseAnimatableGun* gun : world.guns) {
        ASSERT_TRUE(gun->IsActive());
        ASSERT_FLOAT_EQ(gun->FireRate(), fireRate);
        gun->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
    }
    const Engine::Vector2 aim = world.craft->GetTransform().Up();
    ASSERT_NEAR(aim.x, std::sqrt(0.5f), 1e-3f) << "the craft aims across the arena";
    ASSERT_NEAR(aim.y, std::sqrt(0.5f), 1e-3f) << "the craft aims across the arena";

    world.sticks.aim = aim; // past the dead zone: the triggers are pressed
    world.Frames(1);
    const float step = world.game.World().GetClock().fixedDeltaTime;
    ASSERT_FLOAT_EQ(step, 0.02f * c.stepScale);
    const uint64_t pressedAt = world.game.World().PhysicsStepCount();
    world.Frames(1);
    for (BaseAnimatableGun* gun : world.guns) {
        EXPECT_TRUE(gun->MuzzleFlash()->IsPlaying()) << gun->Object().Name() << " flashes as it fires";
        const Engine::Vector2 offset =
            gun->MuzzleFlash()->GetTransform().Position() - gun->FirePoint()->Position();
        EXPECT_LT(offset.Magnitude(), 1e-3f) << gun->Object().Name() << " flashes at its muzzle";
    }

    const float half = Quillfen::Content::GameScene::HALF_SIZE;
    int deathsSeen = 0;
    float farthest = 0.0f;
    // Long enough for the first bullets to cross the arena many times over.
    for (int frame = 0; frame < 240; ++frame) {
        world.Frames(1);
        for (BaseTransformBoundBullet* bullet : world.Bullets()) {
            if (bullet->DeathFX()->IsPlaying()) ++deathsSeen;
            if (!bullet->IsAlive()) continue;
            const Engine::Vector2 at = bullet->GetTransform().Position();
            farthest = std::max(farthest, std::max(std::fabs(at.x), std::fabs(at.y)));
        }
    }
    const int steps = static_cast<int>(world.game.World().PhysicsStepCount() - pressedAt);
    const int k = static_cast<int>(std::ceil(60.0f / fireRate / step - 1e-4f));
    EXPECT_EQ(shots, CraftBuilder::GUN_COUNT * ExpectedShots(steps, k)) << "a shot found the pool empty";
    EXPECT_LT(farthest, half + 0.6f) << "a bullet left the arena";
    EXPECT_GT(deathsSeen, 0) << "bullets end on the walls in sparks";
}

INSTANTIATE_TEST_SUITE_P(TopLevel, CraftGunsFiring,
                         ::testing::Values(FiringCase{"NormalTime", false, 1.0f},
                                           FiringCase{"BulletTime", true, 0.25f}),
                         [](const ::testing::TestParamInfo<FiringCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
