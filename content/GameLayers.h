#pragma once

#include "platform/physics/LayerMask.h"

namespace Quillfen::Content {

// The game's physics layers and which of them touch. Bullets are triggers and
// die on the first thing they touch, so the matrix decides what stops them:
// the craft's bullets pass through the craft and each other and stop on
// grunts, their spikes, grunt bullets and walls; grunt bullets stop on the
// craft, its shield, grunt bodies and walls. Grunts come in from outside the
// arena, so walls keep only the craft and the bullets in.
class GameLayers {
public:
    static constexpr int PLAYER = 8;
    static constexpr int PLAYER_BULLET = 9;
    static constexpr int GRUNT = 10;
    static constexpr int GRUNT_SPIKE = 11;
    static constexpr int GRUNT_BULLET = 12;
    static constexpr int WALL = 13;
    // The craft's spike shield.
    static constexpr int PLAYER_SPIKE = 14;

    static constexpr const char* PLAYER_NAME = "Player";
    static constexpr const char* PLAYER_BULLET_NAME = "PlayerBullet";
    static constexpr const char* GRUNT_NAME = "Grunt";
    static constexpr const char* GRUNT_SPIKE_NAME = "GruntSpike";
    static constexpr const char* GRUNT_BULLET_NAME = "GruntBullet";
    static constexpr const char* WALL_NAME = "Wall";
    static constexpr const char* PLAYER_SPIKE_NAME = "PlayerSpike";

    // Names the layers and sets the collision matrix; every run and test that
    // builds the game's objects calls it first (tuning assets name layers too).
    static void Register();

    // What the craft's blasts push and damage: grunt bodies.
    static Engine::LayerMask Explosion() { return Engine::LayerMask::Of(GRUNT); }
};

} // namespace Quillfen::Content
