#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "player/ExplosionEffects.h"

namespace Quillfen {

// The craft's tuning as a fighter: its guns, the invulnerability after a hit,
// the look of its fades, its explosions and its spike shield. Read-only at run
// time; the member initialisers are the designers' defaults.
struct CharacterInfo {
    // Guns
    float InitialFireRate = 650.0f; // shots per minute, every gun
    float InitialRecoil = -3.0f;    // negative pushes the craft back
    float FireRateMultiplierOnUnscaledTime = 2.5f;

    // Invulernability
    float InvulernabilityWindow = 0.3f; // scaled seconds

    // Display
    float FadeDelay = 0.3f; // seconds

    // Explosion
    Engine::LayerMask AffectedByExplosionLayer;
    ExplosionEffects UnlockEffects;
    ExplosionEffects HitEffects;
    ExplosionEffects HitWhileInvulernableEffects;
    ExplosionEffects DeathEffects;

    // Spikes
    ExplosionEffects SpikesActiveEffects;
    ExplosionEffects SpikesDestroyedEffects;
    ExplosionEffects SpikeDeathEffects;

    // SpikeInfo
    float SpikesDuration = 10.0f;
    float OnSpikedMovementSpeed = 20.0f;
    float MaxHPPerSpike = 1.0f;
    float SpikePushbackMultiplier = 0.0f;
    Engine::Color SpikeColor;
    float SpikeFadeDuration = 0.0f;
    Engine::Vector2 SpikeTrailLocationOffset;
    Engine::Gradient SpikeTrailColor;
    float SpikeTrailDuration = 0.0f;
    Engine::Gradient SpikeTrailHighlightColor;
    float SpikeTrailHighlightDuration = 0.0f;
};

} // namespace Quillfen
