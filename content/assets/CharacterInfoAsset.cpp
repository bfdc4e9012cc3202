/*
 * Fills a CharacterInfo from one JSON object, starting from its default values so that an absent
 * key leaves its field unchanged. Fields are read in groups, with the bounds checked right after
 * the read, and the explosion blocks share one helper. Layer names are resolved during the load,
 * so the physics layers must have their names by then. The result is returned only after the last
 * check and Finish have passed.
 */
#include "content/assets/CharacterInfoAsset.h"

#include "content/assets/AssetFields.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <string>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// Reads straight into `field`, so a key left out of the nested object keeps the default of that
// particular effect. Pushback and the time scale priority have no bound, so negative values load.
void ReadExplosion(AssetObject& asset, const char* key, ExplosionEffects& field) {
    asset.ReadObject(key, [&](AssetObject& e) {
        e.Read("radius", field.Radius)
            .Read("pushback", field.Pushback)
            .Read("damage", field.Damage)
            .Read("cameraIntensity", field.CameraIntensity)
            .Read("cameraDuration", field.CameraDuration)
            .Read("timeScale", field.TimeScale)
            .Read("timeDuration", field.TimeDuration)
            .Read("timeScalePriority", field.TimeScalePriority);
        // The checks go through the nested object `e`, so that a failure points at the field
        // inside the block rather than at the whole block.
        RequireAtLeast(e, "radius", field.Radius, 0.0f, "a radius of 0 or more");
        RequireAtLeast(e, "damage", field.Damage, 0.0f, "a damage of 0 or more");
        RequireAtLeast(e, "cameraIntensity", field.CameraIntensity, 0.0f, "an intensity of 0 or more");
        RequireAtLeast(e, "cameraDuration", field.CameraDuration, 0.0f, "0 or more seconds");
        // A time scale of 0 would stop the game clock, and with it the wait that restores it.
        RequireAbove(e, "timeScale", field.TimeScale, 0.0f, "a time scale above 0");
        RequireAtLeast(e, "timeDuration", field.TimeDuration, 0.0f, "0 or more seconds");
    });
}

} // namespace

CharacterInfo CharacterInfoAsset::Load(const std::string& assetFolder) {
    return LoadFile((std::filesystem::path(assetFolder) / FILE_NAME).string());
}

CharacterInfo CharacterInfoAsset::LoadFile(const std::string& path) {
    // Declared before `asset` and therefore destroyed after it; keep this order, since the asset
    // is loaded with this object as its storage.
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);
    CharacterInfo info;

    // The rate is in shots per minute: 650 gives 60 / 650, about 0.09 seconds between shots.
    // Recoil is read without a bound.
    asset.Read("initialFireRate", info.InitialFireRate)
        .Read("initialRecoil", info.InitialRecoil)
        .Read("fireRateMultiplierOnUnscaledTime", info.FireRateMultiplierOnUnscaledTime)
        .Read("invulernabilityWindow", info.InvulernabilityWindow)
        .Read("fadeDelay", info.FadeDelay);
    // The guns count the time between shots as 60 / rate.
    RequireAbove(asset, "initialFireRate", info.InitialFireRate, 0.0f,
                 "a fire rate above 0 shots per minute");
    // Strictly above 0, unlike the two durations below, which accept 0.
    RequireAbove(asset, "fireRateMultiplierOnUnscaledTime", info.FireRateMultiplierOnUnscaledTime, 0.0f,
                 "a factor above 0");
    RequireAtLeast(asset, "invulernabilityWindow", info.InvulernabilityWindow, 0.0f, "0 or more seconds");
    RequireAtLeast(asset, "fadeDelay", info.FadeDelay, 0.0f, "0 or more seconds");

    // A list in the file replaces the default mask instead of adding to it, so ["Grunt"] selects
    // that layer alone.
    ReadLayerMask(asset, "affectedByExplosionLayer", info.AffectedByExplosionLayer);
    ReadExplosion(asset, "unlockEffects", info.UnlockEffects);
    ReadExplosion(asset, "hitEffects", info.HitEffects);
    ReadExplosion(asset, "hitWhileInvulernableEffects", info.HitWhileInvulernableEffects);
    ReadExplosion(asset, "deathEffects", info.DeathEffects);
    ReadExplosion(asset, "spikesActiveEffects", info.SpikesActiveEffects);
    ReadExplosion(asset, "spikesDestroyedEffects", info.SpikesDestroyedEffects);
    ReadExplosion(asset, "spikeDeathEffects", info.SpikeDeathEffects);

    // The pushback multiplier is the one value of this group without a check below, so a negative
    // factor loads.
    asset.Read("spikesDuration", info.SpikesDuration)
        .Read("onSpikedMovementSpeed", info.OnSpikedMovementSpeed)
        .Read("maxHPPerSpike", info.MaxHPPerSpike)
        .Read("spikePushbackMultiplier", info.SpikePushbackMultiplier);
    RequireAtLeast(asset, "spikesDuration", info.SpikesDuration, 0.0f, "0 or more seconds");
    RequireAtLeast(asset, "onSpikedMovementSpeed", info.OnSpikedMovementSpeed, 0.0f, "a speed of 0 or more");
    RequireAbove(asset, "maxHPPerSpike", info.MaxHPPerSpike, 0.0f, "a health above 0");
    ReadColor(asset, "spikeColor", info.SpikeColor);
    ReadAtLeast(asset, "spikeFadeDuration", info.SpikeFadeDuration, 0.0f, "0 or more seconds");
    ReadVector(asset, "spikeTrailLocationOffset", info.SpikeTrailLocationOffset);
    // The type of the field picks the overload: a plain gradient keeps its default when the key is
    // absent, an optional one stays as it was.
    ReadGradient(asset, "spikeTrailColor", info.SpikeTrailColor);
    ReadAtLeast(asset, "spikeTrailDuration", info.SpikeTrailDuration, 0.0f, "0 or more seconds");
    ReadGradient(asset, "spikeTrailHighlightColor", info.SpikeTrailHighlightColor);
    ReadAtLeast(asset, "spikeTrailHighlightDuration", info.SpikeTrailHighlightDuration, 0.0f,
                "0 or more seconds");

    // Closes the reading, so a new field has to be read above this line.
    asset.Finish();
    return info;
}

} // namespace Quillfen::Content
