#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The project's 32 physics layers: their names and which pairs of layers collide.
// A collider's layer is its scene object's layer. The table is shared by every
// world in the process (like the rest of the project's settings); worlds pick up
// a changed collision matrix before their next step.
class PhysicsLayers {
public:
    static constexpr int COUNT = 32;

    // Names are unique: giving a name to a second layer takes it from the first.
    // An out-of-range index is logged and ignored.
    static void SetLayerName(int index, std::string_view name);
    // The layer with that name, or -1.
    static int LayerFromName(std::string_view name);
    // The layer's name, empty for unnamed or out-of-range layers.
    static const std::string& NameOfLayer(int index);

    // Whether colliders on layers a and b touch (symmetric; every pair collides by default).
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    // The layers a collider on `layer` touches, one bit per layer.
    static uint32_t CollisionMask(int layer);

    // Back to the defaults: only layer 0 named ("Default") and every pair colliding.
    static void Reset();

    // Bumped by every change of the collision matrix.
    static uint32_t MatrixGeneration();
};

} // namespace Engine
