/*
 * Writes the layer names and the collision matrix into the engine's PhysicsLayers from two
 * constant tables. Register names the layers, clears the matrix among them and then switches on
 * the listed pairs, so the tables alone decide the result and a second call gives the same one.
 */
#include "content/GameLayers.h"

#include "platform/physics/PhysicsLayers.h"

namespace Quillfen::Content {

namespace {

struct NamedLayer {
    int index;
    const char* name;
};

// A layer needs a row here as well as its constant: without one it gets no name, and its pairs are
// not cleared before the touching ones are set.
constexpr NamedLayer LAYERS[] = {
    {GameLayers::PLAYER, GameLayers::PLAYER_NAME},
    {GameLayers::PLAYER_BULLET, GameLayers::PLAYER_BULLET_NAME},
    {GameLayers::GRUNT, GameLayers::GRUNT_NAME},
    {GameLayers::GRUNT_SPIKE, GameLayers::GRUNT_SPIKE_NAME},
    {GameLayers::GRUNT_BULLET, GameLayers::GRUNT_BULLET_NAME},
    {GameLayers::WALL, GameLayers::WALL_NAME},
    {GameLayers::PLAYER_SPIKE, GameLayers::PLAYER_SPIKE_NAME},
};

struct LayerPair {
    int a;
    int b;
};

// Every pair of game layers not listed here passes through each other.
constexpr LayerPair TOUCHING[] = {
    {GameLayers::PLAYER, GameLayers::GRUNT},
    {GameLayers::PLAYER, GameLayers::GRUNT_BULLET},
    {GameLayers::PLAYER, GameLayers::WALL},
    {GameLayers::PLAYER_BULLET, GameLayers::GRUNT},
    {GameLayers::PLAYER_BULLET, GameLayers::GRUNT_SPIKE},
    {GameLayers::PLAYER_BULLET, GameLayers::GRUNT_BULLET},
    {GameLayers::PLAYER_BULLET, GameLayers::WALL},
    {GameLayers::GRUNT, GameLayers::GRUNT},
    {GameLayers::GRUNT, GameLayers::GRUNT_BULLET},
    {GameLayers::GRUNT, GameLayers::PLAYER_SPIKE},
    {GameLayers::GRUNT_SPIKE, GameLayers::PLAYER_SPIKE},
    {GameLayers::GRUNT_BULLET, GameLayers::WALL},
    {GameLayers::GRUNT_BULLET, GameLayers::PLAYER_SPIKE},
};

} // namespace

void GameLayers::Register() {
    using Engine::PhysicsLayers;
    for (const NamedLayer& layer : LAYERS) PhysicsLayers::SetLayerName(layer.index, layer.name);
    // Both loops run over the whole table, so a layer's pair with itself is cleared too.
    for (const NamedLayer& a : LAYERS)
        for (const NamedLayer& b : LAYERS) PhysicsLayers::SetLayerCollision(a.index, b.index, false);
    // Has to follow the clearing, which would wipe these pairs again.
    for (const LayerPair& pair : TOUCHING) PhysicsLayers::SetLayerCollision(pair.a, pair.b, true);
}

} // namespace Quillfen::Content
