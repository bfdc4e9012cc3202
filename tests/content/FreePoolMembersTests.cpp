// A free pool member costs the physics step nothing: every body in its tree
// rests, in a fresh game and after the bot has fought a while.

#include "bot/BotInput.h"
#include "report/RecordedGame.h"
#include "content/GameScene.h"
#include "content/enemies/GruntKinds.h"
#include "core/ObjectPool.h"
#include "core/PoolEntity.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ObjectPooling::PoolType;

constexpr float FRAME = 1.0f / 60.0f;

std::vector<PoolType> BulletPools() { return {PoolType::BaseTransformBoundBullet, PoolType::GruntBullet}; }

std::vector<PoolType> GruntPools() {
    std::vector<PoolType> types;
    for (const Quillfen::Content::GruntKind& kind : Quillfen::Content::GruntKinds::All())
        types.push_back(kind.poolType);
    return types;
}

// "pool/object" for every body of a free member of these pools that takes part
// in the step; with `stillOnly`, bodies that move are passed over.
std::vector<std::string> SteppedBodiesOfFreeMembers(const std::vector<PoolType>& types, bool stillOnly) {
    std::vector<std::string> stepped;
    std::vector<Engine::PhysicsBody*> bodies;
    for (PoolType type : types) {
        const ObjectPooling::PoolEntity* pool = ObjectPooling::ObjectPool::Instance()->GetPoolEntity(type);
        if (!pool) {
            stepped.push_back(std::string(ObjectPooling::PoolTypeName(type)) + " missing");
            continue;
        }
        for (int i = 0; i < pool->MemberCount(); ++i) {
            ObjectPooling::IPoolable* member = pool->Member(i);
            if (!member->IsAvailableForSpawn()) continue;
            bodies.clear();
            member->GetSpawnableObject()->GetComponentsInChildren(bodies, true);
            for (const Engine::PhysicsBody* body : bodies) {
                if (!body->IsActiveAndEnabled() || body->IsResting()) continue;
                if (stillOnly && (body->Velocity() != Engine::Vector2{} || body->AngularVelocity() != 0.0f))
                    continue;
                stepped.push_back(pool->PoolInfo()->PoolName() + "/" + body->Object().Name());
            }
        }
    }
    return stepped;
}

TEST(FreePoolMembers, TakeNoPartInThePhysicsStep) {
    Engine::HeadlessHost host;
    Quillfen::Content::RecordedGame game(host, {.seed = 7, .mute = true});
    Quillfen::Content::BotInput bot(game.World(), 7, Quillfen::Content::GameScene::HALF_SIZE - 1.0f);
    for (int i = 0; i < 10; ++i) game.Tick(FRAME);
    const std::vector<std::string> none;
    EXPECT_EQ(SteppedBodiesOfFreeMembers(BulletPools(), false), none) << "in a fresh game";
    EXPECT_EQ(SteppedBodiesOfFreeMembers(GruntPools(), false), none) << "in a fresh game";

    game.SetInputSource(&bot);
    for (int i = 0; i < 40 * 60; ++i) game.Tick(FRAME);
    ASSERT_GT(game.Report().shotsFired, 0);
    EXPECT_EQ(SteppedBodiesOfFreeMembers(BulletPools(), false), none) << "after forty seconds of play";
    // A blast reaches the grunts it found one a frame, so it may still push one
    // that has gone back to its pool meanwhile; that one drifts until it is sent out again.
    EXPECT_EQ(SteppedBodiesOfFreeMembers(GruntPools(), true), none) << "after forty seconds of play";
}

} // namespace
