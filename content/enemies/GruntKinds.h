#pragma once

#include "core/PoolType.h"
#include "platform/math/Color.h"
#include "procedural/sprites/GameSprites.h"

#include <array>

namespace Quillfen::Content {

enum class GruntColour {
    Green,
    Purple,
    Yellow,
    Blue,
    White,
    Red,
};

// What tells one grunt colour from another beside its tuning: its template and
// pool, its saw picture, and how many spikes it wears. Colour is never the only
// cue: each saw carries its own mark (fine or coarse teeth, a ring, a turret, a
// clock, a star, a crackle) and each colour its own number of spikes, so a
// colour-blind player tells them apart at a glance.
struct GruntKind {
    GruntColour colour;
    const char* templateName;
    const char* profileName; // the profile asset its spawner draws from
    ObjectPooling::PoolType poolType;
    SpriteId saw;
    int spikes;
    // The colour of the parts the record does not dress (spike sparks, the area
    // ring); the record tints the sprites themselves.
    Engine::Color bodyColor;
};

class GruntKinds {
public:
    static constexpr int COUNT = 6;

    static const std::array<GruntKind, COUNT>& All();
    static const GruntKind& Of(GruntColour colour);
};

} // namespace Quillfen::Content
