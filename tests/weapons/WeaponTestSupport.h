#pragma once

// Small gun and bullet trees for the weapon tests: bullets as the pools make
// them, guns with a fire point child, and a registry holding both bullet pools.

#include "core/ObjectPool.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestWorld.h"
#include "weapons/BaseGun.h"
#include "weapons/BaseTransformBoundBullet.h"

#include <type_traits>
#include <vector>

namespace Testing::Weapons {

using Testing::STEP;
// The bullets' layer; as in the game, bullets pass through each other.
constexpr int BULLET_LAYER = 8;

struct BulletTuning {
    float speed = 8.0f;
    float damage = 2.0f;
    float stoppingPower = 3.0f;
    float maxDistance = 20.0f; // transform-bound bullets only
    const Engine::ObjectTemplate* deathFX = nullptr;
};

inline Engine::ObjectTemplate EffectTemplate(const char* name) {
    return {name, [](Engine::SceneObject& root) {
                Engine::ParticleSettings settings;
                settings.playOnAwake = false;
                settings.AddBurst(0.0f, 4);
                root.AddComponent<Engine::ParticleEffect>(settings);
            }};
}

// A bullet tree as the game's templates make one: body, trigger collider,
// movement and rotation (offset -90 so the angle is the direction of flight),
// a sprite, and for the trailed kinds a trail on a child.
template <typename Bullet>
Engine::ObjectTemplate BulletTemplateOf(const char* name, BulletTuning tuning = {}) {
    using namespace General::Base;
    return {
        name, [tuning](Engine::SceneObject& root) {
            root.SetLayer(BULLET_LAYER);
            root.AddComponent<Engine::PhysicsBody>();
            root.AddComponent<Engine::CircleCollider>(0.1f)->SetTrigger(true);
            root.AddComponent<General::Movement::TopDownMovement>(General::Movement::TopDownMovementSettings{
                .movementSpeed = tuning.speed, .movementSmoothing = 0.0f});
            root.AddComponent<General::Movement::TopDownRotation>(
                General::Movement::TopDownRotationSettings{.rotationOffset = -90.0f});
            root.AddComponent<Engine::SpriteRenderer>();
            const BaseBulletSettings bullet{.damage = tuning.damage,
                                            .stoppingPower = tuning.stoppingPower,
                                            .deathFXTemplate = tuning.deathFX};
            if constexpr (std::is_base_of_v<BaseTrailedBullet, Bullet>)
                root.World()
                    .CreateObject("Trail", &root.GetTransform())
                    ->AddComponent<Engine::TrailRenderer>()
                    ->SetMinVertexDistance(0.01f);
            if constexpr (std::is_base_of_v<BaseTransformBoundBullet, Bullet>)
                root.AddComponent<Bullet>(BaseTransformBoundBulletSettings{
                    .trailed = {.bullet = bullet}, .maxAllowedDistanceFromTransform = tuning.maxDistance});
            else if constexpr (std::is_base_of_v<BaseTrailedBullet, Bullet>)
                root.AddComponent<Bullet>(BaseTrailedBulletSettings{.bullet = bullet});
            else
                root.AddComponent<Bullet>(bullet);
        }};
}

inline Engine::ObjectTemplate BulletTemplate(bool transformBound, BulletTuning tuning = {}) {
    return transformBound ? BulletTemplateOf<General::Base::BaseTransformBoundBullet>("BoundBullet", tuning)
                          : BulletTemplateOf<General::Base::BaseBullet>("Bullet", tuning);
}

// A world whose registry holds `count` plain and `count` transform-bound
// bullets, and any other pools a case needs (a world has one registry).
// One at a time: the pool registry is a single instance.
struct WeaponWorld {
    TestWorld test{STEP};
    ObjectPooling::ObjectPool* registry = nullptr;

    explicit WeaponWorld(int count = 32, BulletTuning tuning = {},
                         std::vector<ObjectPooling::PoolInfo> otherPools = {}) {
        Engine::PhysicsLayers::SetLayerCollision(BULLET_LAYER, BULLET_LAYER, false);
        std::vector<ObjectPooling::PoolInfo> pools{
            ObjectPooling::PoolInfo(BulletTemplate(false, tuning), ObjectPooling::PoolType::BaseBullet, count,
                                    "Bullets"),
            ObjectPooling::PoolInfo(BulletTemplate(true, tuning),
                                    ObjectPooling::PoolType::BaseTransformBoundBullet, count,
                                    "BoundBullets")};
        for (ObjectPooling::PoolInfo& pool : otherPools) pools.push_back(std::move(pool));
        registry = test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(std::move(pools));
    }
    ~WeaponWorld() { Engine::PhysicsLayers::Reset(); }
    WeaponWorld(const WeaponWorld&) = delete;
    WeaponWorld& operator=(const WeaponWorld&) = delete;

    void Steps(int count) { test.RunFrames(count, STEP); }

    ObjectPooling::PoolEntity* Pool(ObjectPooling::PoolType type) const {
        return registry->GetPoolEntity(type);
    }

    // Every member of a pool, free or not, in pool order.
    template <typename Bullet> std::vector<Bullet*> Members(ObjectPooling::PoolType type) const {
        const Engine::Transform* holder = nullptr;
        for (const Engine::Transform* child : registry->GetTransform().Children())
            if (child->Object().Name() ==
                (type == ObjectPooling::PoolType::BaseBullet ? "Bullets" : "BoundBullets"))
                holder = child;
        std::vector<Bullet*> out;
        for (const Engine::Transform* member : holder->Children())
            out.push_back(member->Object().template GetComponent<Bullet>());
        return out;
    }
    template <typename Bullet> int AliveCount(ObjectPooling::PoolType type) const {
        int alive = 0;
        for (Bullet* bullet : Members<Bullet>(type)) alive += bullet->IsAlive() ? 1 : 0;
        return alive;
    }

    // A gun object with a fire point child `firePointOffset` ahead of it.
    template <typename Gun, typename Settings>
    Gun* MakeGun(Settings settings, Engine::Vector2 firePointOffset = {0.0f, 0.5f}) {
        Engine::SceneObject* object = test.Create("Gun");
        Engine::SceneObject* firePoint = test.Create("FirePoint", &object->GetTransform());
        firePoint->GetTransform().SetLocalPosition(firePointOffset);
        GunSettings(settings).firePoint = &firePoint->GetTransform();
        return object->AddComponent<Gun>(settings);
    }

private:
    static General::Base::BaseGunSettings& GunSettings(General::Base::BaseGunSettings& settings) {
        return settings;
    }
    template <typename Settings> static General::Base::BaseGunSettings& GunSettings(Settings& settings) {
        return settings.gun;
    }
};

} // namespace Testing::Weapons
