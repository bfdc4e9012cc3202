/*
 * Keeps one process-wide table of layer names and a collision matrix with one 32-bit row per
 * layer. Changing the matrix raises a generation number, which the physics world compares with the
 * one stored in each collider to find filters to refresh. Renaming a layer leaves that number
 * alone.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/log/Log.h"

#include <array>

namespace Engine {

namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::COUNT> names;
    std::array<uint32_t, PhysicsLayers::COUNT> rows;
    uint32_t generation = 1;

    LayerTable() { Reset(); }
    void Reset() {
        for (std::string& name : names) name.clear();
        names[0] = "Default";
        rows.fill(0xFFFFFFFFu);
        // Counts on instead of restarting, so filters made before the reset still see a different
        // number.
        ++generation;
    }
};

LayerTable& Layers() {
    static LayerTable table;
    return table;
}

bool InRange(int index) { return index >= 0 && index < PhysicsLayers::COUNT; }

} // namespace

void PhysicsLayers::SetLayerName(int index, std::string_view name) {
    if (!InRange(index)) {
        Log::Warning("Physics layer index " + std::to_string(index) + " is out of range.");
        return;
    }
    LayerTable& table = Layers();
    // An empty name only unnames this layer; several layers may be unnamed at once.
    if (!name.empty())
        for (std::string& other : table.names)
            if (other == name) other.clear();
    table.names[static_cast<size_t>(index)] = std::string(name);
}

int PhysicsLayers::LayerFromName(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const LayerTable& table = Layers();
    for (int i = 0; i < COUNT; ++i)
        if (table.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::NameOfLayer(int index) {
    static const std::string none;
    return InRange(index) ? Layers().names[static_cast<size_t>(index)] : none;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("Physics layer collision between " + std::to_string(a) + " and " + std::to_string(b) +
                     " names a layer out of range.");
        return;
    }
    LayerTable& table = Layers();
    uint32_t& rowA = table.rows[static_cast<size_t>(a)];
    uint32_t& rowB = table.rows[static_cast<size_t>(b)];
    // Both rows change to keep the matrix symmetric: switching off 2 and 5 clears bit 5 (0x20) in
    // row 2 and bit 2 (0x4) in row 5.
    if (collide) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
    ++table.generation;
}

bool PhysicsLayers::LayersCollide(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    // Row a alone is enough, because SetLayerCollision writes both rows.
    return (Layers().rows[static_cast<size_t>(a)] & (1u << b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
    return InRange(layer) ? Layers().rows[static_cast<size_t>(layer)] : 0u;
}

void PhysicsLayers::Reset() { Layers().Reset(); }

uint32_t PhysicsLayers::MatrixGeneration() { return Layers().generation; }

} // namespace Engine
