#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace Quillfen {

// Where the craft's guns sit at each unlock level: entry k is the layout of
// level k, and each layout has one angle and one scale per gun (the guns above
// the level included; a zero scale hides a gun).
struct CharacterGunNozzleInfo {
    struct GunOrientations {
        float ScaleAnimationDelay = 0.0f;    // seconds of the guns' scale animations into this layout
        float RotationAnimationDelay = 0.0f; // seconds of their rotation animations
        std::vector<float> NozzleAngles;     // degrees, local, indexed by gun
        std::vector<Engine::Vector2> NozzleScales;
    };

    std::vector<GunOrientations> GunOrientationsPerLevel;

    // The layout of level `index`; an empty one (zero times, no entries) outside the levels.
    const GunOrientations& GetGunOrientationsAt(int index) const;
};

} // namespace Quillfen
