/*
 * Reads enemy tuning from JSON into immutable profile objects. LoadFile and Parse both end in
 * ReadProfile, which picks a reader by "profileType". Each reader fills the settings common to all
 * kinds, adds its own fields, calls Finish after its last read and builds the profile from the
 * result. Settings start from their struct's defaults, and bounds are tested right after each
 * read, so a value out of range throws before a profile exists.
 */
#include "content/assets/SawGruntProfileAsset.h"

#include "content/TemplateLibrary.h"
#include "content/assets/AssetFields.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetObject.h"

#include <cmath>
#include <filesystem>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// The fastest a grunt or its bullet may be tuned: two units per physics step of
// 1/50 s, the most Box2D moves a body in one step.
constexpr float MAX_SPEED = 100.0f;

// A range [min, max]; `least` bounds its lower end and `most` its upper one.
void ReadRange(AssetObject& asset, const char* key, FloatRange& field, float least = -INFINITY,
               float most = INFINITY) {
    // The callback accepts exactly two finite numbers in order: [2, 2] passes, [3, 2] and [1, 2,
    // 3] do not. It fills a local first, so `out` changes only when the whole range is good.
    asset.ReadWith<FloatRange>(key, field, "a range [min, max] of numbers with min <= max",
                               [](const nlohmann::json& value, FloatRange& out) {
                                   FloatRange range;
                                   if (!value.is_array() || value.size() != 2 ||
                                       !ToNumber(value[0], range.min) || !ToNumber(value[1], range.max) ||
                                       range.min > range.max)
                                       return false;
                                   out = range;
                                   return true;
                               });
    // One end per bound is enough because min is not above max: if min reaches `least`, so does
    // max. With `least` 0, [0, 5] passes and [-1, 5] fails. The infinite defaults switch a bound
    // off.
    if (field.min < least) asset.Fail(key, "a range starting at " + NumberText(least) + " or more", field.min);
    if (field.max > most) asset.Fail(key, "a range ending at " + NumberText(most) + " or less", field.max);
}

void ReadTemplates(AssetObject& asset, const char* key,
                   std::optional<BaseSawGruntInfo::TemplateList>& field) {
    std::vector<std::string> names;
    asset.ReadWith<std::vector<std::string>>(key, names, "an array of object template names", ToStrings);
    // Leaving here keeps the optional unset when the key is absent, whereas an empty array goes on
    // and stores an empty list. The two cases stay distinct for whoever uses the profile.
    if (!asset.Has(key)) return;
    BaseSawGruntInfo::TemplateList templates;
    for (const std::string& name : names) {
        const Engine::ObjectTemplate* found = TemplateLibrary::Find(name);
        if (!found) asset.Fail(key, "names of the game's object templates", name);
        // The list holds plain pointers to the library's templates and owns none of them. Order
        // and repeated names are kept as the file has them.
        templates.push_back(found);
    }
    // Assigned only after each name has been found, so a bad name never leaves half a list behind.
    field = std::move(templates);
}

void ReadMotion(AssetObject& asset, BaseSawGruntProfileSettings& s) {
    ReadRange(asset, "distanceFromTargetTillMotionCurvesRange", s.distanceFromTargetTillMotionCurvesRange,
              0.0f);
    // Amplitude and frequency have no bounds, so negative values are accepted as long as min is
    // not above max.
    ReadRange(asset, "motionAmplitudeRange", s.motionAmplitudeRange);
    ReadRange(asset, "motionFrequencyRange", s.motionFrequncyRange);
    asset.Read("isMotionCurvable", s.isMotionCurvable);
    // A grunt of scale 0 would be an invisible point that still kills.
    ReadRange(asset, "scaleRange", s.scaleRange, 0.01f);
    // Both ends are limited here: [40, 120] is refused because 120 is above MAX_SPEED, although 40
    // is fine.
    ReadRange(asset, "movementSpeedRange", s.movementSpeedRange, 0.0f, MAX_SPEED);
    ReadRange(asset, "movementSmoothingRange", s.movementSmoothingRange, 0.0f);
    ReadRange(asset, "rotationSpeedRange", s.rotationSpeedRange, 0.0f);
}

void ReadBody(AssetObject& asset, BaseSawGruntProfileSettings& s) {
    ReadTemplates(asset, "deathFXTemplates", s.deathFXTemplates);
    ReadAtLeast(asset, "pushBackMultiplier", s.pushBackMultiplier, 0.0f, "a factor of 0 or more");
    ReadAtLeast(asset, "bodyFadeDuration", s.bodyFadeDuration, 0.0f, "0 or more seconds");
    asset.Read("maxHP", s.maxHP);
    // ReadAtLeast lets its bound through, so fields for which 0 itself is wrong use a plain Read
    // followed by RequireAbove. A "maxHP" of 0 fails here, while a "score" of 0 passes below.
    RequireAbove(asset, "maxHP", s.maxHP, 0.0f, "a health above 0");
    asset.Read("maxHPPerSpike", s.maxHPPerSpike);
    RequireAbove(asset, "maxHPPerSpike", s.maxHPPerSpike, 0.0f, "a health above 0");
    ReadAtLeast(asset, "score", s.score, 0.0f, "a score of 0 or more");
    ReadAtLeast(asset, "scoreMultiplier", s.scoreMultiplier, 0.0f, "a multiplier step of 0 or more");
    ReadColor(asset, "bodyColor", s.bodyColor);
    ReadColor(asset, "bodyHighlightColor", s.bodyHighlightColor);
    ReadGradient(asset, "bodyTrailColor", s.bodyTrailColor);
}

void ReadDeath(AssetObject& asset, BaseSawGruntProfileSettings& s) {
    ReadColor(asset, "deathFXColor", s.deathFXColor);
    ReadAtLeast(asset, "cameraShakeIntensityOnDeath", s.cameraShakeIntensityOnDeath, 0.0f,
                "an intensity of 0 or more");
    // The file's key says "Time" where the field says "Duration"; the matching setting for spikes
    // says "Duration" in both. The key is what tuning files must use.
    ReadAtLeast(asset, "cameraShakeTimeOnDeath", s.cameraShakeDurationOnDeath, 0.0f, "0 or more seconds");
    // A time scale of 0 would stop the game clock, and with it the wait that restores it.
    asset.Read("timeScaleOnDeath", s.timeScaleOnDeath);
    RequireAbove(asset, "timeScaleOnDeath", s.timeScaleOnDeath, 0.0f, "a time scale above 0");
    ReadAtLeast(asset, "timeScaleDurationOnDeath", s.timeScaleDurationOnDeath, 0.0f, "0 or more seconds");
    asset.Read("timeScalePriority", s.timeScalePriority);
}

void ReadSpikes(AssetObject& asset, BaseSawGruntProfileSettings& s) {
    ReadColor(asset, "spikeColor", s.spikeColor);
    ReadAtLeast(asset, "spikeFadeDuration", s.spikeFadeDuration, 0.0f, "0 or more seconds");
    ReadAtLeast(asset, "pushBackMultiplierPerSpike", s.pushBackMultiplierPerSpike, 0.0f,
                "a factor of 0 or more");
    ReadAtLeast(asset, "cameraShakeIntensityOnSpikeDeath", s.cameraShakeIntensityOnSpikeDeath, 0.0f,
                "an intensity of 0 or more");
    ReadAtLeast(asset, "cameraShakeDurationOnSpikeDeath", s.cameraShakeDurationOnSpikeDeath, 0.0f,
                "0 or more seconds");
    asset.Read("timeScaleOnSpikeDeath", s.timeScaleOnSpikeDeath);
    // Above 0 for the same reason as the time scale on death: a stopped clock would also stop the
    // wait that ends the effect.
    RequireAbove(asset, "timeScaleOnSpikeDeath", s.timeScaleOnSpikeDeath, 0.0f, "a time scale above 0");
    ReadAtLeast(asset, "timeScaleDurationOnSpikeDeath", s.timeScaleDurationOnSpikeDeath, 0.0f,
                "0 or more seconds");
    ReadGradient(asset, "spikeTrailColor", s.spikeTrailColor);
    ReadGradient(asset, "spikeTrailHighlightColor", s.spikeTrailHighlightColor);
}

void ReadVisuals(AssetObject& asset, BaseSawGruntProfileSettings& s) {
    asset.Read("trailSortOrderOffset", s.trailSortOrderOffset);
    ReadRange(asset, "timeToReachMaxRotationSpeedRange", s.timeToReachMaxRotationSpeedRange, 0.0f);
    ReadRange(asset, "timeToReachMinRotationSpeedRange", s.timeToReachMinRotationSpeedRange, 0.0f);
    ReadRange(asset, "bodyTrailDurationRange", s.bodyTrailDurationRange, 0.0f);
    // The two trail offsets are positions, so either sign is valid and they get no lower bound;
    // the durations around them start at 0.
    ReadRange(asset, "spikeTrailLocalPositionOffsetXRange", s.spikeTrailLocalPositionOffsetXRange);
    ReadRange(asset, "spikeTrailLocalPositionOffsetYRange", s.spikeTrailLocalPositionOffsetYRange);
    ReadRange(asset, "spikeTrailDurationRange", s.spikeTrailDurationRange, 0.0f);
    ReadRange(asset, "spikeTrailHighlightDurationRange", s.spikeTrailHighlightDurationRange, 0.0f);
}

// Reads what all profile kinds share. It leaves Finish to the caller, because the blue, red and
// yellow readers still have fields of their own to take from the same asset.
BaseSawGruntProfileSettings ReadBase(AssetObject& asset) {
    BaseSawGruntProfileSettings settings;
    ReadMotion(asset, settings);
    ReadBody(asset, settings);
    ReadDeath(asset, settings);
    ReadSpikes(asset, settings);
    ReadVisuals(asset, settings);
    return settings;
}

std::shared_ptr<const BaseSawGruntProfile> ReadBlue(AssetObject& asset, const std::string& name) {
    BlueSawGruntProfileSettings s;
    s.base = ReadBase(asset);
    ReadAtLeast(asset, "bulletTimeDuration", s.bulletTimeDuration, 0.0f, "0 or more seconds");
    // Finish comes after both the shared and the blue fields; a new field must be read above this
    // line.
    asset.Finish();
    return std::make_shared<BlueSawGruntProfile>(s, name);
}

std::shared_ptr<const BaseSawGruntProfile> ReadRed(AssetObject& asset, const std::string& name) {
    RedSawGruntProfileSettings s;
    s.base = ReadBase(asset);
    // The mask is given as layer names, so the physics layers must have been named before a red
    // profile is loaded.
    ReadLayerMask(asset, "effectorLayer", s.effectorLayer);
    ReadAtLeast(asset, "effectorRadius", s.effectorRadius, 0.0f, "a radius of 0 or more");
    ReadAtLeast(asset, "effectorDamage", s.effectorDamage, 0.0f, "a damage of 0 or more");
    ReadAtLeast(asset, "effectorPushback", s.effectorPushback, 0.0f, "a push of 0 or more");
    asset.Finish();
    return std::make_shared<RedSawGruntProfile>(s, name);
}

std::shared_ptr<const BaseSawGruntProfile> ReadYellow(AssetObject& asset, const std::string& name) {
    YellowSawGruntProfileSettings s;
    s.base = ReadBase(asset);
    ReadColor(asset, "muzzleColor", s.muzzleColor);
    // A rate of 0 holds fire; the gun counts 60 / rate seconds between shots.
    ReadAtLeast(asset, "fireRate", s.fireRate, 0.0f, "a fire rate of 0 or more shots per minute");
    // Recoil has no bound, so a negative value is accepted, unlike the settings around it.
    asset.Read("recoil", s.recoil);
    ReadAtLeast(asset, "rotationSmoothing", s.rotationSmoothing, 0.0f, "0 or more seconds");
    ReadAtLeast(asset, "gunActiveRadius", s.gunActiveRadius, 0.0f, "a radius of 0 or more");
    ReadGradient(asset, "bulletTrailColor", s.bulletTrailColor);
    ReadAtLeast(asset, "bulletTrailDuration", s.bulletTrailDuration, 0.0f, "0 or more seconds");
    ReadAtLeast(asset, "bulletDamage", s.bulletDamage, 0.0f, "a damage of 0 or more");
    ReadAtLeast(asset, "bulletStoppingPower", s.bulletStoppingPower, 0.0f, "a stopping power of 0 or more");
    ReadAtLeast(asset, "bulletMovementSpeed", s.bulletMovementSpeed, 0.0f, "a speed of 0 or more");
    // ReadAtLeast covers only the lower end, so the upper one is tested here: 100 passes, 100.5
    // fails. It is the limit that "movementSpeedRange" has in the shared settings.
    if (s.bulletMovementSpeed > MAX_SPEED)
        asset.Fail("bulletMovementSpeed", "a speed of " + NumberText(MAX_SPEED) + " or less",
                   s.bulletMovementSpeed);
    ReadAtLeast(asset, "bulletMovementSmoothing", s.bulletMovementSmoothing, 0.0f, "0 or more seconds");
    asset.Finish();
    return std::make_shared<YellowSawGruntProfile>(s, name);
}

std::shared_ptr<const BaseSawGruntProfile> ReadProfile(AssetObject& asset, const std::string& name) {
    // A file without "profileType" is read as the base kind.
    std::string type = "BaseSawGruntProfile";
    asset.Read("profileType", type);
    if (type == "BlueSawGruntProfile") return ReadBlue(asset, name);
    if (type == "RedSawGruntProfile") return ReadRed(asset, name);
    if (type == "YellowSawGruntProfile") return ReadYellow(asset, name);
    // Past this test only the base name is left, so an unknown type fails before any other field
    // is read. A new kind needs a branch above and its name in this message.
    if (type != "BaseSawGruntProfile")
        asset.Fail("profileType",
                   "one of \"BaseSawGruntProfile\", \"BlueSawGruntProfile\", \"RedSawGruntProfile\", "
                   "\"YellowSawGruntProfile\"",
                   type);
    const BaseSawGruntProfileSettings settings = ReadBase(asset);
    asset.Finish();
    return std::make_shared<BaseSawGruntProfile>(settings, name);
}

} // namespace

std::shared_ptr<const BaseSawGruntProfile> SawGruntProfileAsset::LoadFile(const std::string& path) {
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);
    // The profile is named after its file without folder or extension: "PoolInfo/Saw.json" would
    // give "Saw". Find searches by this name. `storage` is declared before the asset that was
    // given it, so it is destroyed after it.
    return ReadProfile(asset, std::filesystem::path(path).stem().string());
}

// Does the same for text already in memory. With no path to take a name from, the caller's `name`
// goes to both the reader and the finished profile.
std::shared_ptr<const BaseSawGruntProfile> SawGruntProfileAsset::Parse(std::string_view text,
                                                                       const std::string& name) {
    nlohmann::json storage;
    AssetObject asset = AssetObject::Parse(text, name, storage);
    return ReadProfile(asset, name);
}

SawGruntProfileAsset::Profiles SawGruntProfileAsset::LoadAll(const std::string& assetFolder) {
    Profiles profiles;
    // Profiles keep the order in which the files are listed, and the first broken file throws, so
    // no partial list is returned.
    for (const std::string& file :
         Engine::JsonFilesIn((std::filesystem::path(assetFolder) / FOLDER).string()))
        profiles.push_back(LoadFile(file));
    return profiles;
}

// Goes through the list in order and returns the first exact match, case included, or null when
// there is none. The pointer does not share ownership: it stays valid only while `profiles` or
// another holder keeps that profile alive.
const BaseSawGruntProfile* SawGruntProfileAsset::Find(const Profiles& profiles, std::string_view name) {
    for (const auto& profile : profiles)
        if (profile->Name() == name) return profile.get();
    return nullptr;
}

} // namespace Quillfen::Content
