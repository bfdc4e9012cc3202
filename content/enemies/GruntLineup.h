#pragma once

// The six grunts side by side, dressed as their profiles dress them in play
// (body, inner glow, spikes on the rim, the yellow barrel, the red area ring)
// at the smallest scale a profile gives them, for a picture that judges
// whether each one reads at the size a player meets it.

#include "platform/render/RenderFrame.h"

namespace Quillfen::Content {

class GameSprites;

class GruntLineup {
public:
    // World units between two grunts' centres: the red area ring fits its cell.
    static constexpr float CELL = 7.0f;

    // Appends the grunts, in colour order, centred at x = (i - 2.5) * CELL,
    // y = 0, each turned by `spin` degrees; the yellow barrel points right.
    static void Add(Engine::RenderFrame& frame, const GameSprites& sprites, float spin);
};

} // namespace Quillfen::Content
