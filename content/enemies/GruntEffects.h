#pragma once

#include "platform/math/Color.h"
#include "platform/render/ParticleEffect.h"

namespace Quillfen::Content {

class GameSprites;

// The grunts' particle effects. Death effects are templates the grunt profiles
// name ("deathFXTemplates"); the body tints them with the record's death colour
// and sizes them with the grunt. The rest are parts of the grunt templates.
// All are additive and short, in the grunt's own colour.
class GruntEffects {
public:
    // A burst of streaking sparks, the saw flying apart.
    static constexpr const char* DEATH_SPARKS = "GruntDeathSparks";
    // A ring swelling from where the grunt was.
    static constexpr const char* DEATH_RING = "GruntDeathRing";
    // One soft flash of light over the body.
    static constexpr const char* DEATH_FLASH = "GruntDeathFlash";
    // What a grunt bullet leaves where it dies; the gun tints it.
    static constexpr const char* BULLET_DEATH = "GruntBulletDeath";
    // The yellow grunt's muzzle flash; the record's muzzle colour tints it.
    static constexpr const char* MUZZLE_FLASH = "GruntMuzzleFlash";

    // Sort order of every grunt effect: over the grunts, under the craft's bursts.
    static constexpr int EFFECT_ORDER = 64;
    static constexpr int AREA_ORDER = 10;

    static void Register(const GameSprites& sprites);

    // The sparks a spike throws along its point as it is shot off.
    static Engine::ParticleSettings SpikeSparks(const GameSprites& sprites, const Engine::Color& color);
    // The red grunt's crackling ring, shown while it lives, that marks how far its
    // blast reaches; it moves with the grunt. `radius` is that reach in world units.
    static Engine::ParticleSettings AreaThunder(const GameSprites& sprites, const Engine::Color& color,
                                                float radius);
    // The start sizes that draw the area ring's crackle at `radius` world units,
    // give or take the flicker.
    static Engine::ParticleRange AreaRingSizeFor(float radius);
};

} // namespace Quillfen::Content
