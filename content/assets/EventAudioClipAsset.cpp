/*
 * Builds an audio event from a JSON file, or one from each file of the folder. LoadFile starts
 * from a default clip; for most settings it copies the current value to a local, lets the reader
 * replace it, checks it and stores it through the setter. The pitch ranges get a second check once
 * the flags and steps they depend on have been read. A value that breaks a rule throws through the
 * asset, so a clip is returned only when its whole file has passed.
 */
#include "content/assets/EventAudioClipAsset.h"

#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetObject.h"
#include "platform/audio/Mixer.h"
#include "procedural/sound/SoundLibrary.h"

#include <algorithm>
#include <filesystem>

namespace Quillfen::Content {

namespace {

using General::Audio::EventAudioClip;

// Either end may be left out and then keeps what the caller put in `range`. Equal ends pass; only
// a min above the max is refused.
void ReadPitchRange(Engine::AssetObject& asset, const char* key, General::Data::MinMax<float>& range) {
    asset.ReadObject(
        key, [&](Engine::AssetObject& object) { object.Read("min", range.min).Read("max", range.max); });
    if (range.min > range.max) asset.Fail(key, "a range whose min is not above its max", range.min);
}

// A pitch of 0 or below never plays a sound to its end, so its output would never be free again.
void RequirePositivePitch(const Engine::AssetObject& asset, const char* key, const char* flag,
                          const General::Data::MinMax<float>& range) {
    // Testing min is enough, since ReadPitchRange has already refused a max below it.
    if (range.min > 0.0f) return;
    // Without the key it is the default range that falls short, so the message asks for the field
    // instead of quoting a value the file never gave.
    if (!asset.Has(key))
        asset.FailMissing(key, std::string("a range of pitches above 0 when '") + flag + "' is true");
    asset.Fail(std::string(key) + ".min", "a pitch above 0", range.min);
}

// Used on the fade times and the replay delay whether or not their flags are on, unlike the pitch
// checks, which apply only to a pitch mode in use.
void RequireNonNegative(const Engine::AssetObject& asset, const char* key, float value) {
    if (value < 0.0f) asset.Fail(key, "0 or more seconds", value);
}

} // namespace

std::shared_ptr<const EventAudioClip> EventAudioClipAsset::LoadFile(const std::string& path,
                                                                    const SoundLibrary& sounds) {
    nlohmann::json storage;
    Engine::AssetObject asset = Engine::AssetObject::LoadFile(path, storage);
    auto clip = std::make_shared<EventAudioClip>();

    // Starting from the default type's name sends a file without the field through the same lookup
    // as a file that names a type.
    std::string clipType = std::string(General::Audio::EventClipTypeName(clip->ClipType()));
    asset.Read("clipType", clipType);
    const auto type = General::Audio::EventClipTypeFromName(clipType);
    if (!type) asset.Fail("clipType", "an audio event name such as \"GunUnlock\"", clipType);
    clip->SetClipType(*type);

    std::vector<EventAudioClip::ClipInfo> variants;
    asset.ReadObjects("clips", [&](Engine::AssetObject& entry) {
        std::string soundName;
        EventAudioClip::ClipInfo variant;
        entry.Read("audioClip", soundName)
            .Read("info", variant.Info)
            .Read("displaysInfo", variant.DisplaysInfo);
        // The lookup's result is tested before the variant joins the list, so no entry without a
        // sound gets in. The failure goes through `entry`, not `asset`, because the fault lies in
        // that element of the list.
        variant.AudioClip = sounds.Find(soundName);
        if (!variant.AudioClip) {
            std::string choices;
            for (const std::string& name : sounds.Names()) choices += (choices.empty() ? "" : ", ") + name;
            entry.Fail("audioClip", "one of the game's sounds (" + choices + ")", soundName);
        }
        variants.push_back(std::move(variant));
    });
    // The list can be empty because the key is absent or because the array has no elements, and
    // each case gets its own message.
    if (variants.empty()) {
        if (!asset.Has("clips")) asset.FailMissing("clips", "at least one clip");
        asset.Fail("clips", "at least one clip", nlohmann::json::array());
    }
    clip->SetClips(std::move(variants));

    float volume = clip->Volume();
    asset.Read("volume", volume);
    // Both ends are allowed: 0 and 1 pass, 1.01 does not.
    if (volume < 0.0f || volume > 1.0f) asset.Fail("volume", "a volume from 0 to 1", volume);
    clip->SetVolume(volume);

    bool flag = false;
    General::Data::MinMax<float> range;
    // The assignment inside the call runs before the read and hands over the local itself. It
    // matters because `flag`, `range` and `value` are reused: without it, a file that sets
    // "pitchRandomizes" to true and omits "pitchIncrements" would switch both on.
    asset.Read("pitchRandomizes", flag = clip->PitchRandomizes());
    clip->SetPitchRandomizes(flag);
    ReadPitchRange(asset, "randomPitchRange", range = clip->RandomPitchRange());
    clip->SetRandomPitchRange(range);

    asset.Read("pitchIncrements", flag = clip->PitchIncrements());
    clip->SetPitchIncrements(flag);
    ReadPitchRange(asset, "pitchInitialValueRange", range = clip->PitchInitialValueRange());
    clip->SetPitchInitialValueRange(range);
    int32_t steps = clip->PitchStepIncrementNumber();
    asset.ReadCount("pitchStepIncrementNumber", steps);
    clip->SetPitchStepIncrementNumber(steps);
    float value = clip->PitchStepIncrementValue();
    asset.Read("pitchStepIncrementValue", value);
    clip->SetPitchStepIncrementValue(value);
    asset.Read("pitchResetsOnEndStep", flag = clip->PitchResetsOnEndStep());
    clip->SetPitchResetsOnEndStep(flag);

    // A range is held to pitches above 0 only when its flag is on, so the default range of 0 to 0
    // does no harm to an event that never climbs.
    if (clip->PitchRandomizes())
        RequirePositivePitch(asset, "randomPitchRange", "pitchRandomizes", clip->RandomPitchRange());
    if (clip->PitchIncrements()) {
        RequirePositivePitch(asset, "pitchInitialValueRange", "pitchIncrements",
                             clip->PitchInitialValueRange());
        // The climb plays its start and then every step up to the last.
        const float step = clip->PitchStepIncrementValue();
        const int32_t steps = clip->PitchStepIncrementNumber();
        // Only a falling step can bring the pitch below its start, so a rising one counts as 0
        // here. With a min of 0.5 and a step of -0.125, 3 steps end at 0.125 and pass, while 4
        // steps end at 0 and are refused.
        const float lowest =
            clip->PitchInitialValueRange().min + std::min(0.0f, step * static_cast<float>(steps));
        if (!(lowest > 0.0f))
            asset.Fail("pitchStepIncrementValue",
                       "a step that keeps all " + std::to_string(steps) + " steps of the climb above pitch 0",
                       step);
    }

    asset.Read("loops", flag = clip->Loops());
    clip->SetLoops(flag);

    asset.Read("fadeStarts", flag = clip->FadeStarts());
    clip->SetFadeStarts(flag);
    asset.Read("fadeEnds", flag = clip->FadeEnds());
    clip->SetFadeEnds(flag);
    asset.Read("startFadeDuration", value = clip->StartFadeDuration());
    RequireNonNegative(asset, "startFadeDuration", value);
    clip->SetStartFadeDuration(value);
    asset.Read("stopFadeDuration", value = clip->StopFadeDuration());
    RequireNonNegative(asset, "stopFadeDuration", value);
    clip->SetStopFadeDuration(value);

    asset.Read("delaysBeforeReplay", flag = clip->DelaysBeforeReplay());
    clip->SetDelaysBeforeReplay(flag);
    asset.Read("delayBeforeReplay", value = clip->DelayBeforeReplay());
    RequireNonNegative(asset, "delayBeforeReplay", value);
    clip->SetDelayBeforeReplay(value);

    int32_t voices = clip->MaxVoices();
    asset.ReadCount("maxVoices", voices, Engine::Mixer::MAX_VOICES);
    clip->SetMaxVoices(voices);

    asset.Finish();
    // The caller gets a pointer to const, so the setters above are the last changes made through
    // this path.
    return clip;
}

std::vector<std::shared_ptr<const EventAudioClip>>
EventAudioClipAsset::LoadAll(const std::string& assetFolder, const SoundLibrary& sounds) {
    std::vector<std::shared_ptr<const EventAudioClip>> clips;
    // The first file that fails throws out of the loop, so callers get the complete list or none.
    for (const std::string& file :
         Engine::JsonFilesIn((std::filesystem::path(assetFolder) / FOLDER).string()))
        clips.push_back(LoadFile(file, sounds));
    return clips;
}

} // namespace Quillfen::Content
