#pragma once

// A small arena for the spawner tests: a registry with a pool of stand-in
// grunts per colour, a player to chase, a spawn centre, and a watch on the
// frames in which grunts are taken from a pool and brought to life.

#include "core/ObjectPool.h"
#include "enemies/BaseSawGruntProfile.h"
#include "enemies/GruntTestSupport.h"
#include "spawning/BaseTransformBoundSawGruntSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing::Spawning {

// Frames of 1/32 s, so every delay below is a whole number of exact frames.
constexpr float FRAME = 1.0f / 32.0f;
constexpr float RADIUS = 25.0f;
constexpr float LEASH = 30.0f;

using ObjectPooling::PoolType;
using Testing::Enemies::ShellBodyProbe;

inline const std::vector<PoolType> GRUNT_POOLS{PoolType::BaseSawGrunt,   PoolType::BaseTransformBoundSawGrunt,
                                               PoolType::GreenSawGrunt,  PoolType::PurpleSawGrunt,
                                               PoolType::YellowSawGrunt, PoolType::BlueSawGrunt,
                                               PoolType::WhiteSawGrunt,  PoolType::RedSawGrunt};

inline Quillfen::BaseSawGruntProfileSettings ProfileSettings(int trailSortOrderOffset, float score = 0.0f) {
    Quillfen::BaseSawGruntProfileSettings settings;
    settings.trailSortOrderOffset = trailSortOrderOffset;
    settings.score = score;
    return settings;
}

struct SpawnWorld {
    TestWorld test{FRAME};
    ObjectPooling::ObjectPool* registry = nullptr;
    Engine::SceneObject* player = test.Create("Player");
    Engine::SceneObject* centre = test.Create("SpawnCentre");
    const Quillfen::BaseSawGruntProfile profile{ProfileSettings(10)};

    explicit SpawnWorld(int poolCount = 8, Testing::Enemies::MoverTuning mover = {}) {
        std::vector<ObjectPooling::PoolInfo> pools;
        for (PoolType type : GRUNT_POOLS)
            pools.emplace_back(Testing::Enemies::GruntTemplate(mover), type, poolCount,
                               std::string(ObjectPooling::PoolTypeName(type)));
        registry = test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(std::move(pools));
        EXPECT_EQ(ObjectPooling::ObjectPool::Instance(), registry) << "one spawn world at a time";
        centre->GetTransform().SetPosition({2.0f, -1.0f});
        Frames(1);
    }

    void Frames(int count) { test.RunFrames(count, FRAME); }

    Quillfen::BaseTransformBoundSawGruntSpawnerSettings Settings(float delay) const {
        return {.spawner = {.spawnCenter = &centre->GetTransform(),
                            .target = &player->GetTransform(),
                            .spawnDelay = delay,
                            .spawnRadius = RADIUS,
                            .gruntProfiles = {&profile}},
                .maxAllowedDistanceFromTransform = LEASH};
    }
    template <typename Spawner, typename Settings> Spawner* Make(const Settings& settings) {
        return test.Create("Spawner")->AddComponent<Spawner>(settings);
    }

    // Every member of a pool, in pool order.
    std::vector<Quillfen::BaseTransformBoundSawGrunt*> Grunts(PoolType type) const {
        std::vector<Quillfen::BaseTransformBoundSawGrunt*> out;
        for (const Engine::Transform* pool : registry->GetTransform().Children())
            if (pool->Object().Name() == ObjectPooling::PoolTypeName(type))
                for (const Engine::Transform* member : pool->Children())
                    out.push_back(member->Object().GetComponent<Quillfen::BaseTransformBoundSawGrunt>());
        return out;
    }
    static ShellBodyProbe& BodyOf(const Quillfen::BaseSawGrunt& grunt) {
        return *static_cast<ShellBodyProbe*>(grunt.Body());
    }
    // Grunts taken from the pool so far (each take clears the grunt's trails).
    int Takes(PoolType type) const {
        int takes = 0;
        for (auto* grunt : Grunts(type)) takes += BodyOf(*grunt).clearCalls;
        return takes;
    }
    int Revivals(PoolType type) const {
        int revivals = 0;
        for (auto* grunt : Grunts(type)) revivals += BodyOf(*grunt).resetCalls;
        return revivals;
    }

    struct Timeline {
        std::vector<int> takes;    // frames, counted from the start of the watch
        std::vector<int> revivals; // one entry per grunt revived
    };
    Timeline Watch(PoolType type, int frames) {
        Timeline timeline;
        for (int frame = 1; frame <= frames; ++frame) {
            const int takes = Takes(type);
            const int revivals = Revivals(type);
            Frames(1);
            for (int i = takes; i < Takes(type); ++i) timeline.takes.push_back(frame);
            for (int i = revivals; i < Revivals(type); ++i) timeline.revivals.push_back(frame);
        }
        return timeline;
    }
};

} // namespace Testing::Spawning
