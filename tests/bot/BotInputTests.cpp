// The bot plays through the two sticks: it aims at the nearest grunt and keeps
// its guns firing, backs away from one that comes close, and sweeps its aim
// while there is nothing to shoot at.

#include "bot/BotInput.h"
#include "content/GameLayers.h"
#include "content/player/CraftBuilder.h"
#include "platform/math/MathOps.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillfen::Content::BotInput;
using Quillfen::Content::GameLayers;

constexpr float BOT_FRAME = 1.0f / 50.0f;
// The square of a stick deflection of 0.3, for comparing with squared lengths: (0.2, 0.2) gives
// 0.08 and doesn't fire, (0.3, 0.1) gives 0.10 and does.
constexpr float DEAD_ZONE_SQUARED = 0.09f;

// The bot is built on the test world, so that has to be declared first. The tests take the craft
// to stand at the origin: the way from a grunt at (2, 1) is (-2, -1).
struct BotWorld {
    Testing::TestWorld test;
    BotInput bot{test.world, 11};
    Engine::InputState input;

    BotWorld() {
        Engine::SceneObject* craft = test.Create(Quillfen::Content::CraftBuilder::NAME);
        craft->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic);
        craft->AddComponent<Engine::CircleCollider>(0.5f);
        test.RunFrames(1);
    }

    void AddGrunt(Engine::Vector2 at, int layer = GameLayers::GRUNT) {
        Engine::SceneObject* grunt = test.Create("Grunt");
        grunt->SetLayer(layer);
        grunt->GetTransform().SetPosition(at);
        grunt->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic);
        grunt->AddComponent<Engine::CircleCollider>(0.6f);
        test.RunFrames(1); // the physics world places it
    }

    // Advances the bot but not the world, so the grunts and the craft stay put while the aim
    // turns.
    void Poll() { bot.Poll(input, BOT_FRAME); }
    Engine::Vector2 Aim() const { return input.sticks[1]; }
    Engine::Vector2 Move() const { return input.sticks[0]; }
    // Firing means here that the aim stick is pushed past the dead zone.
    bool Firing() const { return Aim().SqrMagnitude() > DEAD_ZONE_SQUARED; }
};

float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) { return std::fabs(Engine::SignedAngle(a, b)); }

TEST(BotInput, AimsAtTheNearestGruntAndFires) {
    BotWorld world;
    world.AddGrunt({6.0f, 0.0f});
    world.AddGrunt({0.0f, -4.0f});
    world.AddGrunt({-2.0f, 2.0f}, GameLayers::WALL); // not a grunt, however near
    world.Poll();
    EXPECT_TRUE(world.Firing());
    // Like a thumb on a stick, the aim turns towards it at a limited rate.
    const float quarterTurnFrames = 90.0f / (BotInput::AIM_DEGREES_PER_SECOND * BOT_FRAME);
    // The frames of a half turn, the farthest the aim can be from its target, and one more for the
    // fraction the cast drops. At 360 degrees a second, for example, a quarter turn would take
    // 12.5 frames and the loop would run 26 times.
    for (int i = 0; i < static_cast<int>(2.0f * quarterTurnFrames) + 1; ++i) world.Poll();
    EXPECT_LT(AngleBetween(world.Aim(), {0.0f, -1.0f}), 0.5f) << world.Aim().x << ", " << world.Aim().y;
}

TEST(BotInput, TurnsItsAimNoFasterThanAThumbTurnsAStick) {
    BotWorld world;
    world.AddGrunt({0.0f, -4.0f});
    Engine::Vector2 last = world.Aim();
    for (int i = 0; i < 20; ++i) {
        world.Poll();
        const Engine::Vector2 aim = world.Aim().Normalized();
        // The aim read before the first poll isn't the bot's, so the step away from it isn't
        // measured.
        if (i > 0) {
            EXPECT_LE(AngleBetween(last, aim), BotInput::AIM_DEGREES_PER_SECOND * BOT_FRAME + 1e-3f) << i;
        }
        last = aim;
    }
}

TEST(BotInput, BacksAwayFromAGruntThatComesClose) {
    BotWorld world;
    world.AddGrunt({2.0f, 1.0f});
    for (int i = 0; i < 25; ++i) world.Poll();
    const Engine::Vector2 away = Engine::Vector2{-2.0f, -1.0f}.Normalized();
    // Close to a saw the push away outweighs the stroll to its waypoint.
    EXPECT_LT(AngleBetween(world.Move(), away), 20.0f) << world.Move().x << ", " << world.Move().y;
    // The direction alone would also pass for a stick barely pushed.
    EXPECT_GT(world.Move().Magnitude(), 0.5f);
    EXPECT_LT(AngleBetween(world.Aim(), -away), 0.5f) << "and keeps shooting at it";
}

TEST(BotInput, WithNothingToShootSweepsSlowlyAndLetsTheTriggerGoOnlyNowAndThen) {
    BotWorld world;
    world.Poll();
    Engine::Vector2 last = world.Aim().Normalized();
    int firing = 0, presses = 0;
    bool wasFiring = world.Firing();
    float turned = 0.0f;
    const int frames = 50 * 30;
    for (int i = 0; i < frames; ++i) {
        world.Poll();
        const float step = AngleBetween(last, world.Aim().Normalized());
        EXPECT_LE(step, BotInput::SWEEP_DEGREES_PER_SECOND * BOT_FRAME + 1e-3f) << "frame " << i;
        // Adds up unsigned steps, so sweeping back and forth counts as well as going round.
        turned += step;
        last = world.Aim().Normalized();
        firing += world.Firing() ? 1 : 0;
        // Counts the change from released to firing, not the frames held.
        presses += world.Firing() && !wasFiring ? 1 : 0;
        wasFiring = world.Firing();
    }
    EXPECT_GT(turned, 360.0f) << "the aim keeps moving";
    // More than 1350 of the 1500 frames, so the stick may be let go for less than 3 seconds of the
    // 30.
    EXPECT_GT(firing, frames * 9 / 10) << "the guns fire most of the time";
    EXPECT_GE(presses, 3) << "each release ends in a fresh press";
}

} // namespace
