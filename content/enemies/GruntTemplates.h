#pragma once

#include "content/enemies/GruntKinds.h"

namespace Quillfen::Content {

class GameSprites;

// The grunts as object templates in the TemplateLibrary, one per colour under
// its kind's name ("GreenSawGrunt" ... "RedSawGrunt"), with their death effects
// and the yellow grunt's bullet, "GruntBullet": a round shot in the grunt's
// colour with a short trail, a trigger on the "GruntBullet" layer, leashed to
// the player. Green and purple are plain saws; blue, white, red and yellow
// carry the bodies that make their deaths (and the yellow one's gun) special.
class GruntTemplates {
public:
    static constexpr const char* BULLET = "GruntBullet";
    static constexpr float BULLET_RADIUS = 0.1f;
    // A grunt bullet that gets this far from the player is gone: well off screen.
    static constexpr float BULLET_MAX_DISTANCE = 16.0f;

    static void Register(const GameSprites& sprites);
};

} // namespace Quillfen::Content
