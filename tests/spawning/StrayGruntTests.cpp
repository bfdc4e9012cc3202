// A grunt thrown far out of the arena, by a blow or by a bug, must come back:
// on its own feet or taken back by its leash, never lost and never at a
// position that is not a number.

#include "SpawnTestSupport.h"

#include "spawning/ColourSawGruntSpawner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Testing::Spawning;

bool IsFinite(Engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(StrayGrunt, AGruntThrownFarOutComesBackOrIsTakenBackAndStaysFinite) {
    struct Case {
        const char* name;
        bool moved; // put there at once; otherwise given this impulse
        Engine::Vector2 value;
        bool takenBack; // sent in again by its spawner rather than walking back
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"moved 10 000 units away", true, {10000.0f, 0.0f}, true},
        {"moved 10 000 units away diagonally", true, {-7071.0f, 7071.0f}, true},
        {"a blow of a thousand", false, {1000.0f, 0.0f}, false},
        {"a velocity of a million", false, {0.0f, -1e6f}, false},
        {"the largest velocity there is", false, {3e38f, 3e38f}, false},
        {"a blow that is not a number", false, {nan, 0.0f}, false},
        {"a place that is not a number", true, {0.0f, INFINITY}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tuned as the slowest-settling grunts of the game are: every push lingers.
        SpawnWorld world(1, {.speed = 4.0f, .smoothing = 0.5f});
        world.Make<Quillfen::GreenSawSpawner>(world.Settings(1.0f))->SetCanSpawn(true);
        world.Frames(36);
        Quillfen::BaseTransformBoundSawGrunt* grunt = world.Grunts(PoolType::GreenSawGrunt)[0];
        ASSERT_EQ(world.Revivals(PoolType::GreenSawGrunt), 1);

        if (c.moved)
            grunt->Movement()->SetPosition(c.value);
        else
            grunt->Movement()->AddImpulse(c.value);
        const Engine::Vector2 player = world.player->GetTransform().Position();
        for (int frame = 0; frame < 20 * 32; ++frame) {
            world.Frames(1);
            ASSERT_TRUE(IsFinite(grunt->Movement()->Position())) << "frame " << frame;
        }
        EXPECT_LT((grunt->Movement()->Position() - player).Magnitude(), LEASH) << "back in the arena";
        if (c.takenBack)
            EXPECT_GE(world.Revivals(PoolType::GreenSawGrunt), 2) << "taken back by its leash";
        else
            EXPECT_EQ(world.Revivals(PoolType::GreenSawGrunt), 1) << "came back by itself";
        // And it stays: from here on it closes in on the player like any grunt.
        world.Frames(10 * 32);
        EXPECT_LT((grunt->Movement()->Position() - player).Magnitude(), 1.0f);
    }
}

} // namespace
