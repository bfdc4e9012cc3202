// The craft as the game scene builds it: its guns all firing at once, at
// normal time and in bullet time, from the real bullet pool and templates.

#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "content/player/CraftBuilder.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseAnimatableGun.h"
#include "weapons/BaseTransformBoundBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using General::Base::BaseAnimatableGun;
using General::Base::BaseTransformBoundBullet;
using Quillfen::Content::CraftBuilder;

constexpr float FRAME = 1.0f / 60.0f;

struct CraftWorld {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 3}};
    Engine::SceneObject* craft = nullptr;
    std::vector<BaseAnimatableGun*> guns;

    CraftWorld() {
        craft = Quillfen::Content::GameScene::FindCraft(game.World());
        if (craft) craft->GetComponentsInChildren(guns);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game.Tick(FRAME);
    }

    // The longest flight a bullet can have: from one corner toward the other.
    void AimAcrossTheArena() {
        const float corner = Quillfen::Content::GameScene::HALF_SIZE - CraftBuilder::RADIUS - 0.2f;
        craft->GetComponent<General::Movement::TopDownMovement>()->SetPosition({-corner, -corner});
        craft->GetComponent<General::Movement::TopDownRotation>()->SetAngle(45.0f);
        Frames(2);
    }

    // Every gun grown and able to fire: the top unlock level.
    void UnfoldEveryGun() {
        for (BaseAnimatableGun* gun : guns) {
            gun->SetIsActivating(true);
            gun->ScaleTo({1.0f, 1.0f}, 0.1f);
        }
        Frames(30);
    }

    std::vector<BaseTransformBoundBullet*> Bullets() const {
        std::vector<BaseTransformBoundBullet*> bullets;
        ObjectPooling::ObjectPool::Instance()->Object().GetComponentsInChildren(bullets, true);
        return bullets;
    }
};

// Shots of one gun held for `steps` physics steps with `k` steps between
// shots: the first on the first step, the next k + 1 steps later, then every k.
int ExpectedShots(int steps, int k) { return steps < k + 2 ? 1 : 2 + (steps - (k + 2)) / k; }

TEST(CraftGuns, AreTheCraftsChildrenInUnlockOrderEachWithAFadeAndAFirePointAhead) {
    CraftWorld world;
    ASSERT_NE(world.craft, nullptr);
    ASSERT_EQ(world.guns.size(), static_cast<size_t>(CraftBuilder::GUN_COUNT));
    for (size_t i = 0; i < world.guns.size(); ++i) {
        BaseAnimatableGun* gun = world.guns[i];
        EXPECT_EQ(gun->Object().Name(), "Gun " + std::to_string(i));
        EXPECT_NE(gun->SpriteFade(), nullptr) << "the craft fades its guns with itself";
        EXPECT_NE(gun->MuzzleFlash(), nullptr);
        EXPECT_GT(gun->FirePoint()->LocalPosition().y, 0.0f) << "the muzzle is at the barrel's far end";
    }
}

struct FiringCase {
    const char* name;
    bool bulletTime;
    float fireRate; // shots per minute as the guns then fire
    float step;     // the physics step in scaled seconds
};

void PrintTo(const FiringCase& c, std::ostream* out) { *out << c.name; }

class CraftGunsFiring : public ::testing::TestWithParam<FiringCase> {};

TEST_P(CraftGunsFiring, EveryGunFiresEveryShotAndEveryBulletDiesInsideTheArena) {
    const FiringCase& c = GetParam();
    CraftWorld world;
    ASSERT_EQ(world.guns.size(), static_cast<size_t>(CraftBuilder::GUN_COUNT));
    world.AimAcrossTheArena();
    world.UnfoldEveryGun();
    const Engine::Vector2 aim = world.craft->GetTransform().Up();
    ASSERT_NEAR(aim.x, std::sqrt(0.5f), 1e-3f) << "the craft keeps its aim";
    ASSERT_NEAR(aim.y, std::sqrt(0.5f), 1e-3f) << "the craft keeps its aim";
    if (c.bulletTime) {
        TimeUtil::Instance()->SetBulletTimeScale(60.0f);
        for (BaseAnimatableGun* gun : world.guns) gun->SetUsingUnscaledTime(true);
    }
    int shots = 0;
    for (BaseAnimatableGun* gun : world.guns) {
        ASSERT_TRUE(gun->IsActive());
        ASSERT_FLOAT_EQ(gun->FireRate(), c.fireRate);
        gun->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
    }
    world.Frames(1);
    ASSERT_FLOAT_EQ(world.game.World().GetClock().fixedDeltaTime, c.step);
    for (BaseAnimatableGun* gun : world.guns) gun->OnTriggerPressed();
    const uint64_t pressedAt = world.game.World().PhysicsStepCount();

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
    const int k = static_cast<int>(std::ceil(60.0f / c.fireRate / c.step - 1e-4f));
    EXPECT_EQ(shots, CraftBuilder::GUN_COUNT * ExpectedShots(steps, k)) << "a shot found the pool empty";
    EXPECT_LT(farthest, half + 0.6f) << "a bullet left the arena";
    EXPECT_GT(deathsSeen, 0) << "bullets end on the walls in sparks";
}

INSTANTIATE_TEST_SUITE_P(
    TopLevel, CraftGunsFiring,
    ::testing::Values(
        FiringCase{"NormalTime", false, CraftBuilder::GUN_FIRE_RATE, 0.02f},
        FiringCase{"BulletTime", true,
                   CraftBuilder::GUN_FIRE_RATE* CraftBuilder::GUN_FIRE_RATE_MULTIPLIER_ON_UNSCALED_TIME,
                   0.02f * 0.25f}),
    [](const ::testing::TestParamInfo<FiringCase>& info) { return std::string(info.param.name); });

} // namespace
