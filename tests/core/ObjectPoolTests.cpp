/*
 * Pins down how a pool of reusable members is built, handed out, reset and kept across scenes,
 * using real registries inside a test world. A registry component receives descriptions, builds
 * the pool for a type under its own transform, and the tests then ask that pool for free members.
 * Handing out and bringing to life are separate steps: the pool returns a member, and the caller
 * must call OnSpawn on it before the next request, or the same one comes back. Results are read
 * from the returned pointers, the child counts in the scene and the messages in the world's log.
 */
#include "core/ObjectPool.h"
#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using ObjectPooling::IPoolable;
using ObjectPooling::ObjectPool;
using ObjectPooling::PoolEntity;
using ObjectPooling::PoolInfo;
using ObjectPooling::PoolType;

// A member that is free until spawned, like a bullet that has not been fired.
struct TestMember : Engine::Component, IPoolable {
    // The only state behind IsAvailableForSpawn. Tests clear it by hand to play a member's death.
    bool live = false;
    int instantiatedCalls = 0;
    Engine::SceneObject* GetSpawnableObject() override { return &Object(); }
    bool IsAvailableForSpawn() override { return !live; }
    void OnInstantiated() override {
        live = false;
        ++instantiatedCalls;
    }
    // The pool does not call this when it hands a member out. The test has to, and until then the
    // member still counts as free.
    void OnSpawn() override { live = true; }
};

Engine::ObjectTemplate MemberTemplate() {
    return {"Member", [](Engine::SceneObject& root) { root.AddComponent<TestMember>(); }};
}

struct ObjectPoolTest : ::testing::Test {
    Testing::TestWorld test;

    // The pools are ready as soon as AddComponent returns, so a caller can fetch an entity without
    // running a frame first.
    ObjectPool* MakeRegistry(std::vector<PoolInfo> pools) {
        Engine::SceneObject* object = test.Create("Pools");
        return object->AddComponent<ObjectPool>(std::move(pools));
    }
    PoolEntity* MakePool(int count) {
        return MakeRegistry({PoolInfo(MemberTemplate(), PoolType::BaseBullet, count, "Bullets")})
            ->GetPoolEntity(PoolType::BaseBullet);
    }
    // Gives null when the member is of another type, so use it only on members built from
    // MemberTemplate.
    static TestMember* AsMember(IPoolable* member) { return dynamic_cast<TestMember*>(member); }
};

TEST_F(ObjectPoolTest, BuildsEveryMemberDormantUnderANamedHolder) {
    PoolEntity* pool = MakePool(3);
    ASSERT_NE(pool, nullptr);
    Engine::Transform& registry = ObjectPool::Instance()->GetTransform();
    ASSERT_EQ(registry.ChildCount(), 1);
    EXPECT_EQ(registry.GetChild(0)->Object().Name(), "Bullets");
    EXPECT_EQ(registry.GetChild(0)->ChildCount(), 3);
    // Starts out as nulls, so the count of 3 has to be confirmed before the loop below
    // dereferences the slots.
    std::array<IPoolable*, 3> members{};
    ASSERT_EQ(pool->GetSpawanable(3, members), 3);
    for (IPoolable* member : members) EXPECT_EQ(AsMember(member)->instantiatedCalls, 1);
    // A type that was not described gives null, not an empty pool.
    EXPECT_EQ(ObjectPool::Instance()->GetPoolEntity(PoolType::GruntBullet), nullptr);
}

// A member whose last life left a routine running: it ticks on every frame and
// would keep doing its old life's work in the new one.
struct MemberWithRoutine : TestMember {
    int ticks = 0;
    // Counts before its first wait, so starting the routine already adds one tick before any frame
    // has run.
    Engine::Routine CountFrames() {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

TEST_F(ObjectPoolTest, AMemberHandedOutAgainNoLongerRunsItsLastLifesRoutines) {
    Engine::ObjectTemplate withRoutine{
        "Member", [](Engine::SceneObject& root) {
            root.AddComponent<MemberWithRoutine>();
            // a child's routines belong to the member too
            root.World().CreateObject("Part", &root.GetTransform())->AddComponent<MemberWithRoutine>();
        }};
    PoolEntity* pool = MakeRegistry({PoolInfo(withRoutine, PoolType::BaseBullet, 1, "Bullets")})
                           ->GetPoolEntity(PoolType::BaseBullet);
    IPoolable* first = pool->GetSpawanable();
    ASSERT_NE(first, nullptr);
    auto* member = dynamic_cast<MemberWithRoutine*>(first);
    auto* part = member->Object().GetTransform().GetChild(0)->Object().GetComponent<MemberWithRoutine>();
    first->OnSpawn();
    member->StartRoutine(member->CountFrames());
    // Both routines start together and see the same frames, which is why one saved tick count can
    // serve for member and part below.
    part->StartRoutine(part->CountFrames());
    test.RunFrames(3);
    member->live = false; // it died with its routines still running
    const int ticksAtDeath = member->ticks;
    // With a count of 1 the pool can only offer this member again. The request itself must end the
    // old routines, since nothing else happens between the death and the frames that follow.
    EXPECT_EQ(pool->GetSpawanable(), first);
    test.RunFrames(3);
    EXPECT_EQ(member->ticks, ticksAtDeath);
    EXPECT_EQ(part->ticks, ticksAtDeath);

    member->StartRoutine(member->CountFrames()); // its new life starts its own
    pool->Reset();                               // and back to dormant ends that too
    test.RunFrames(3);
    // The extra tick is the one made while starting the routine. Reset came before the next frame,
    // so the three frames add nothing.
    EXPECT_EQ(member->ticks, ticksAtDeath + 1);
}

TEST_F(ObjectPoolTest, HandingOutDoesNotReserveAndLowIndicesAreReusedFirst) {
    PoolEntity* pool = MakePool(3);
    std::array<IPoolable*, 3> members{};
    // The batch call fills the array in index order without claiming anything, which gives the
    // test the identity of each member.
    pool->GetSpawanable(3, members);
    EXPECT_EQ(pool->GetSpawanable(), members[0]);
    EXPECT_EQ(pool->GetSpawanable(), members[0]);
    members[0]->OnSpawn();
    members[1]->OnSpawn();
    // Members 0 and 1 are live, so the search from the low end stops at 2. Once member 0 is free
    // again it wins over any higher index.
    EXPECT_EQ(pool->GetSpawanable(), members[2]);
    AsMember(members[0])->live = false; // member 0 died
    EXPECT_EQ(pool->GetSpawanable(), members[0]);
    members[0]->OnSpawn();
    members[2]->OnSpawn();
    EXPECT_EQ(pool->GetSpawanable(), nullptr);
    EXPECT_TRUE(test.log.Empty()); // an exhausted pool is not an error
    pool->Reset();
    EXPECT_EQ(pool->GetSpawanable(), members[0]);
}

TEST_F(ObjectPoolTest, BatchRequestsClampToTheCallersArrayAndWarnWhenShort) {
    PoolEntity* pool = MakePool(4);
    std::array<IPoolable*, 3> three{};
    // Five are asked for but the array holds three, so the request counts as three. Four members
    // are free, so it is met in full and nothing is logged.
    EXPECT_EQ(pool->GetSpawanable(5, three), 3);
    EXPECT_TRUE(test.log.Empty());

    // Each member must be spawned before the next request, or both lines would act on member 0.
    pool->GetSpawanable()->OnSpawn();
    pool->GetSpawanable()->OnSpawn();
    // A marker address that is compared but not dereferenced. Unlike null, it shows whether the
    // pool wrote to the slots past the two it could fill.
    IPoolable* sentinel = reinterpret_cast<IPoolable*>(&three);
    std::array<IPoolable*, 5> five{};
    five.fill(sentinel);
    EXPECT_EQ(pool->GetSpawanable(5, five), 2);
    EXPECT_NE(five[0], sentinel);
    EXPECT_NE(five[1], sentinel);
    for (size_t i = 2; i < five.size(); ++i) EXPECT_EQ(five[i], sentinel);
    EXPECT_EQ(
        test.log.Count(Engine::LogLevel::Warning, "Required number of items unavailable. Increase Count."),
        1);
}

TEST_F(ObjectPoolTest, AnEmptyPoolYieldsNothingAndWarnsOnlyWhenSomethingWasAskedInRoom) {
    PoolEntity* pool = MakePool(0);
    EXPECT_TRUE(pool->IsGenerated());
    EXPECT_EQ(ObjectPool::Instance()->GetTransform().GetChild(0)->ChildCount(), 0);
    std::array<IPoolable*, 2> two{};
    EXPECT_EQ(pool->GetSpawanable(), nullptr);
    EXPECT_EQ(pool->GetSpawanable(0, two), 0);
    // The request is cut to the room available before shortage is judged: 3 into an empty span
    // becomes 0, which is met. Below, 3 into two slots becomes 2, none are free, and that warns.
    EXPECT_EQ(pool->GetSpawanable(3, std::span<IPoolable*>()), 0);
    EXPECT_TRUE(test.log.Empty());
    EXPECT_EQ(pool->GetSpawanable(3, two), 0);
    EXPECT_EQ(
        test.log.Count(Engine::LogLevel::Warning, "Required number of items unavailable. Increase Count."),
        1);
}

TEST(ObjectPoolTemplate, WithoutAPoolableRootLeavesAnUninstantiatedPoolWhateverItsCount) {
    // A pool of no members is refused too: its template is still tried once.
    for (const int count : {2, 1, 0}) {
        SCOPED_TRACE(count);
        // A new world for each count starts the log empty, so the exact message counts below hold
        // on each pass.
        Testing::TestWorld test;
        Engine::ObjectTemplate plain("Plain", [](Engine::SceneObject&) {});
        Engine::SceneObject* object = test.Create("Pools");
        ObjectPool* registry = object->AddComponent<ObjectPool>(
            std::vector<PoolInfo>{PoolInfo(plain, PoolType::GruntBullet, count, "Broken")});
        PoolEntity* pool = registry->GetPoolEntity(PoolType::GruntBullet);
        ASSERT_NE(pool, nullptr);
        EXPECT_FALSE(pool->IsGenerated());
        // One message even for a count of 2: building stops at the first instance that fails, and
        // does not repeat the error per member.
        EXPECT_EQ(test.log.CountContaining("does not implement the IPoolable interface"), 1);
        EXPECT_EQ(registry->GetTransform().GetChild(0)->ChildCount(), 0) << "nothing made is left behind";
        std::array<IPoolable*, 2> two{};
        EXPECT_EQ(pool->GetSpawanable(), nullptr);
        EXPECT_EQ(pool->GetSpawanable(2, two), 0);
        // One error from the single request and one from the batch request.
        EXPECT_EQ(test.log.Count(Engine::LogLevel::Error, "Pool not instantiated"), 2);
    }
}

TEST_F(ObjectPoolTest, AMissingDescriptionIsReported) {
    // Built without a registry, so Generate has to be called by hand. The null description is
    // reported there, and later requests fail like those on any pool that was not built.
    PoolEntity entity(nullptr, &test.Create("Holder")->GetTransform());
    entity.Generate();
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Error, "PoolInfo not provided."), 1);
    EXPECT_EQ(entity.GetSpawanable(), nullptr);
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Error, "Pool not instantiated"), 1);
}

TEST_F(ObjectPoolTest, ASecondDescriptionOfATypeKeepsTheFirstPoolReachable) {
    ObjectPool* registry = MakeRegistry({PoolInfo(MemberTemplate(), PoolType::BaseBullet, 2, "First"),
                                         PoolInfo(MemberTemplate(), PoolType::BaseBullet, 5, "Second")});
    EXPECT_EQ(registry->GetPoolEntity(PoolType::BaseBullet)->PoolInfo()->PoolName(), "First");
    // The second description does not even get a holder, so its five members are not created.
    EXPECT_EQ(registry->GetTransform().ChildCount(), 1);
}

TEST_F(ObjectPoolTest, ARegistryInALaterSceneIsDestroyedAndTheFirstSurvivesTheLoad) {
    PoolEntity* pool = MakePool(2);
    IPoolable* first = pool->GetSpawanable();
    test.world.Scenes().Register("Next", [](Engine::Runtime& world) {
        world.CreateObject("OtherPools")
            ->AddComponent<ObjectPool>(
                std::vector<PoolInfo>{PoolInfo(MemberTemplate(), PoolType::BaseBullet, 9, "Other")});
    });
    test.world.Scenes().LoadScene("Next");
    // Lets the load and the removal of the newcomer take effect before anything is checked.
    test.RunFrames(2);
    ASSERT_NE(ObjectPool::Instance(), nullptr);
    EXPECT_EQ(ObjectPool::Instance()->GetPoolEntity(PoolType::BaseBullet), pool);
    EXPECT_EQ(pool->GetSpawanable(), first);
    EXPECT_TRUE(first->GetSpawnableObject()->IsAlive());
    // The second registry's whole object is gone, not just its component, and the first one lives
    // outside the active scene.
    EXPECT_TRUE(test.world.ActiveScene().roots.empty());
}

} // namespace
