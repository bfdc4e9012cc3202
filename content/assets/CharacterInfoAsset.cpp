#include "content/assets/CharacterInfoAsset.h"

#include "platform/assets/AssetObject.h"
#include "platform/physics/PhysicsLayers.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

void RequireAtLeast(const AssetObject& asset, const char* key, float value, float least,
                    const char* expected) {
    if (value < least) asset.Fail(key, expected, value);
}

void RequireAbove(const AssetObject& asset, const char* key, float value, float bound, const char* expected) {
    if (!(value > bound)) asset.Fail(key, expected, value);
}

bool ToNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return std::isfinite(out);
}

void ReadVector(AssetObject& asset, const char* key, Engine::Vector2& field) {
    asset.ReadWith<Engine::Vector2>(key, field, "a vector [x, y]",
                                    [](const nlohmann::json& value, Engine::Vector2& out) {
                                        return value.is_array() && value.size() == 2 &&
                                               ToNumber(value[0], out.x) && ToNumber(value[1], out.y);
                                    });
}

void ReadColor(AssetObject& asset, const char* key, Engine::Color& field) {
    asset.ReadWith<Engine::Color>(
        key, field, "a colour [r, g, b] or [r, g, b, a] of numbers from 0",
        [](const nlohmann::json& value, Engine::Color& out) {
            if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
            Engine::Color color;
            if (!ToNumber(value[0], color.r) || !ToNumber(value[1], color.g) || !ToNumber(value[2], color.b))
                return false;
            if (value.size() == 4 && !ToNumber(value[3], color.a)) return false;
            if (color.r < 0.0f || color.g < 0.0f || color.b < 0.0f || color.a < 0.0f || color.a > 1.0f)
                return false;
            out = color;
            return true;
        });
}

void ReadKeyTime(AssetObject& key, float& time) {
    key.Read("time", time);
    if (time < 0.0f || time > 1.0f) key.Fail("time", "a time from 0 to 1", time);
}

void ReadGradient(AssetObject& asset, const char* key, Engine::Gradient& field) {
    asset.ReadObject(key, [&](AssetObject& gradient) {
        const Engine::Gradient defaults;
        std::vector<Engine::Gradient::ColorKey> colorKeys;
        std::vector<Engine::Gradient::AlphaKey> alphaKeys;
        // A list left out keeps the default's keys (opaque white).
        for (int i = 0; i < defaults.ColorKeyCount() && !gradient.Has("colorKeys"); ++i)
            colorKeys.push_back(defaults.GetColorKey(i));
        for (int i = 0; i < defaults.AlphaKeyCount() && !gradient.Has("alphaKeys"); ++i)
            alphaKeys.push_back(defaults.GetAlphaKey(i));
        gradient.ReadObjects("colorKeys", [&](AssetObject& entry) {
            Engine::Gradient::ColorKey& k = colorKeys.emplace_back();
            ReadColor(entry, "color", k.color);
            ReadKeyTime(entry, k.time);
        });
        gradient.ReadObjects("alphaKeys", [&](AssetObject& entry) {
            Engine::Gradient::AlphaKey& k = alphaKeys.emplace_back();
            entry.Read("alpha", k.alpha);
            if (k.alpha < 0.0f || k.alpha > 1.0f) entry.Fail("alpha", "an alpha from 0 to 1", k.alpha);
            ReadKeyTime(entry, k.time);
        });
        const std::string keys = "from 1 to " + std::to_string(Engine::Gradient::MAX_KEYS) + " keys";
        if (colorKeys.empty() || colorKeys.size() > static_cast<size_t>(Engine::Gradient::MAX_KEYS))
            gradient.Fail("colorKeys", keys, nlohmann::json(nlohmann::json::array_t(colorKeys.size())));
        if (alphaKeys.empty() || alphaKeys.size() > static_cast<size_t>(Engine::Gradient::MAX_KEYS))
            gradient.Fail("alphaKeys", keys, nlohmann::json(nlohmann::json::array_t(alphaKeys.size())));
        field.SetKeys(colorKeys.data(), static_cast<int>(colorKeys.size()), alphaKeys.data(),
                      static_cast<int>(alphaKeys.size()));
    });
}

void ReadLayerMask(AssetObject& asset, const char* key, Engine::LayerMask& field) {
    if (!asset.Has(key)) return;
    std::vector<std::string> names;
    asset.ReadWith<std::vector<std::string>>(key, names, "an array of physics layer names",
                                             [](const nlohmann::json& value, std::vector<std::string>& out) {
                                                 if (!value.is_array()) return false;
                                                 for (const auto& element : value) {
                                                     if (!element.is_string()) return false;
                                                     out.push_back(element.get<std::string>());
                                                 }
                                                 return true;
                                             });
    Engine::LayerMask mask;
    for (const std::string& name : names) {
        const int layer = Engine::PhysicsLayers::LayerFromName(name);
        if (layer < 0) asset.Fail(key, "names of the game's physics layers", name);
        mask = mask.With(layer);
    }
    field = mask;
}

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
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);
    CharacterInfo info;

    asset.Read("initialFireRate", info.InitialFireRate)
        .Read("initialRecoil", info.InitialRecoil)
        .Read("fireRateMultiplierOnUnscaledTime", info.FireRateMultiplierOnUnscaledTime)
        .Read("invulernabilityWindow", info.InvulernabilityWindow)
        .Read("fadeDelay", info.FadeDelay);
    // The guns count the time between shots as 60 / rate.
    RequireAbove(asset, "initialFireRate", info.InitialFireRate, 0.0f,
                 "a fire rate above 0 shots per minute");
    RequireAbove(asset, "fireRateMultiplierOnUnscaledTime", info.FireRateMultiplierOnUnscaledTime, 0.0f,
                 "a factor above 0");
    RequireAtLeast(asset, "invulernabilityWindow", info.InvulernabilityWindow, 0.0f, "0 or more seconds");
    RequireAtLeast(asset, "fadeDelay", info.FadeDelay, 0.0f, "0 or more seconds");

    ReadLayerMask(asset, "affectedByExplosionLayer", info.AffectedByExplosionLayer);
    ReadExplosion(asset, "unlockEffects", info.UnlockEffects);
    ReadExplosion(asset, "hitEffects", info.HitEffects);
    ReadExplosion(asset, "hitWhileInvulernableEffects", info.HitWhileInvulernableEffects);
    ReadExplosion(asset, "deathEffects", info.DeathEffects);
    ReadExplosion(asset, "spikesActiveEffects", info.SpikesActiveEffects);
    ReadExplosion(asset, "spikesDestroyedEffects", info.SpikesDestroyedEffects);
    ReadExplosion(asset, "spikeDeathEffects", info.SpikeDeathEffects);

    asset.Read("spikesDuration", info.SpikesDuration)
        .Read("onSpikedMovementSpeed", info.OnSpikedMovementSpeed)
        .Read("maxHPPerSpike", info.MaxHPPerSpike)
        .Read("spikePushbackMultiplier", info.SpikePushbackMultiplier);
    RequireAtLeast(asset, "spikesDuration", info.SpikesDuration, 0.0f, "0 or more seconds");
    RequireAtLeast(asset, "onSpikedMovementSpeed", info.OnSpikedMovementSpeed, 0.0f, "a speed of 0 or more");
    RequireAbove(asset, "maxHPPerSpike", info.MaxHPPerSpike, 0.0f, "a health above 0");
    ReadColor(asset, "spikeColor", info.SpikeColor);
    asset.Read("spikeFadeDuration", info.SpikeFadeDuration);
    RequireAtLeast(asset, "spikeFadeDuration", info.SpikeFadeDuration, 0.0f, "0 or more seconds");
    ReadVector(asset, "spikeTrailLocationOffset", info.SpikeTrailLocationOffset);
    ReadGradient(asset, "spikeTrailColor", info.SpikeTrailColor);
    asset.Read("spikeTrailDuration", info.SpikeTrailDuration);
    RequireAtLeast(asset, "spikeTrailDuration", info.SpikeTrailDuration, 0.0f, "0 or more seconds");
    ReadGradient(asset, "spikeTrailHighlightColor", info.SpikeTrailHighlightColor);
    asset.Read("spikeTrailHighlightDuration", info.SpikeTrailHighlightDuration);
    RequireAtLeast(asset, "spikeTrailHighlightDuration", info.SpikeTrailHighlightDuration, 0.0f,
                   "0 or more seconds");

    asset.Finish();
    return info;
}

} // namespace Quillfen::Content
