/*
 * Builds a layer mask from names by looking up each one and adding its bit, so repeated names
 * change nothing and an empty list gives an empty mask.
 */
#include "platform/physics/LayerMask.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsLayers.h"

#include <string>

namespace Engine {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = PhysicsLayers::LayerFromName(name);
        if (layer < 0)
            Log::Warning("Unknown physics layer '" + std::string(name) + "'.");
        else
            mask = mask.With(layer);
    }
    return mask;
}

} // namespace Engine
