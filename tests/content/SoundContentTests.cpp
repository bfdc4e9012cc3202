/*
 * Checks the game's sounds from the JSON event assets, through the clips the sound library makes,
 * to the samples a virtual audio device receives. AsFloats brings looped and stored clips to one
 * form, and Describe and Differ reduce them to measures that can be compared. Many tests share one
 * library for the whole process, so they wait for its effects or music before reading samples.
 * Others make a library of their own to see what happens when it is silent or closed early.
 */
#include "audio/EventClipType.h"
#include "content/AssetLocator.h"
#include "content/AudioContent.h"
#include "content/GameBoot.h"
#include "content/SoundTest.h"
#include "content/assets/EventAudioClipAsset.h"
#include "platform/assets/AssetObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopSource.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/SoundEffects.h"
#include "procedural/sound/SoundLibrary.h"
#include "support/ScratchGameData.h"

#include "support/MusicTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using General::Audio::Enums;
using Quillfen::Content::MusicComposer;
using Quillfen::Content::SoundLibrary;

// What tells two sounds apart by ear, roughly: how long, how loud, how bright.
std::vector<float> AsFloats(const Engine::AudioClip& clip) {
    // Holds interleaved samples, frames times channels, so stereo frame i starts at index 2i.
    std::vector<float> samples(static_cast<size_t>(clip.FrameCount() * clip.Channels()));
    if (const Engine::LoopSource* loop = clip.Loop()) {
        // A looped clip is read through a fresh reader, so the samples begin at the loop's start
        // whatever else is playing it.
        loop->NewReader()->Read(samples.data(), static_cast<int>(clip.FrameCount()));
        // Takes the reader's floats through the same sixteen-bit rounding the clip class defines,
        // so that steps and levels are measured as sixteen-bit sound has them.
        for (float& s : samples)
            s = static_cast<float>(Engine::AudioClip::ToSixteenBits(s)) / Engine::AudioClip::SAMPLE_SCALE;
        return samples;
    }
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = clip.Sample(static_cast<int64_t>(i));
    return samples;
}

struct Character {
    float seconds = 0.0f; // until the level stays below -40 dB of the peak
    float rms = 0.0f;
    float brightness = 0.0f; // zero crossings per second
};

// Measures the first channel only and assumes 48,000 frames a second. Silence gives zeros
// throughout: its peak is 0, no sample exceeds it, and the lower bounds on the divisors prevent a
// division by zero.
Character Describe(const float* samples, int64_t frames, int channels) {
    Character c;
    float peak = 0.0f;
    for (int64_t i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(samples[i * channels]));
    int64_t last = 0, crossings = 0;
    double energy = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        const float s = samples[i * channels];
        energy += s * s;
        // A hundredth of the peak is -40 dB. The last frame above it marks the audible end, so a
        // long faint tail does not make a sound count as longer.
        if (std::fabs(s) > peak * 0.01f) last = i;
        // Zero counts as positive, so a run of zeros adds no crossings of its own. A 1000 Hz tone
        // crosses about 2000 times a second.
        if (i > 0 && (s >= 0.0f) != (samples[(i - 1) * channels] >= 0.0f)) ++crossings;
    }
    c.seconds = static_cast<float>(last) / 48000.0f;
    // The energy is divided by the audible length, not the clip's full length, so trailing silence
    // does not make a sound look quieter.
    c.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(std::max<int64_t>(1, last))));
    // A clip shorter than a hundredth of a second is treated as that long, which keeps a few
    // crossings from turning into a huge rate.
    c.brightness = static_cast<float>(crossings) / std::max(0.01f, c.seconds);
    return c;
}

bool Differ(float a, float b, float fraction) { return std::fabs(a - b) > fraction * std::max(a, b); }

TEST(SoundContent, EveryAudioEventHasAnAssetWithItsSounds) {
    const auto clips = Quillfen::Content::AudioContent::LoadEventClips(
        Quillfen::Content::AssetLocator::Folder(), SoundLibrary::Instance());
    // A set drops repeats: its size shows how many events are covered, and comparing it with the
    // number of assets then exposes two assets for one event.
    std::set<int> types;
    for (const auto& clip : clips) {
        types.insert(static_cast<int>(clip->ClipType()));
        ASSERT_FALSE(clip->Clips().empty());
        for (const auto& variant : clip->Clips()) EXPECT_NE(variant.AudioClip, nullptr);
    }
    EXPECT_EQ(types.size(), static_cast<size_t>(General::Audio::EVENT_CLIP_TYPE_COUNT));
    EXPECT_EQ(clips.size(), types.size()) << "one asset per event";
    for (const auto& clip : clips) {
        const auto type = clip->ClipType();
        const bool music = type == Enums::EventClipType::AmbientMusic ||
                           type == Enums::EventClipType::GameSoundtrack ||
                           type == Enums::EventClipType::FirstRunSoundtrack;
        // Only the three music events must loop and show their track's details; the rest are done
        // here.
        if (!music) continue;
        EXPECT_TRUE(clip->Loops());
        const auto& variant = clip->Clips()[0];
        EXPECT_TRUE(variant.DisplaysInfo);
        // The search is for a backslash followed by the letter n, two typed characters, and not
        // for a real line break.
        EXPECT_NE(variant.Info.find("\\n"), std::string::npos) << "artist, typed line break, title";
    }
}

// One asset with a mistake in it and the texts its refusal must contain.
struct BrokenAsset {
    const char* json;
    const char* field;      // the message names it
    const char* found = ""; // and says what it found instead
};

class BrokenEventAsset : public ::testing::TestWithParam<BrokenAsset> {};

// Test names must not carry the case's pointers: they change from run to run.
std::string CaseName(const ::testing::TestParamInfo<BrokenAsset>& info) {
    // The index keeps names unique where two cases share a field, as Case1_volume and Case2_volume
    // do. Punctuation is dropped because test names may not hold it, so clips[0].audioClip becomes
    // Case4_clips0audioClip.
    std::string name = "Case" + std::to_string(info.index) + "_";
    for (const char* c = info.param.field; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// The refusal must be an AssetError whose text lets someone find the mistake: which file, which
// field and, where the case gives it, which value.
TEST_P(BrokenEventAsset, IsRefusedNamingTheFileAndTheField) {
    // One file per case and process: ctest runs the cases side by side.
    const std::string fileName = "quillfen_broken_event_" + std::to_string(::getpid()) + ".json";
    const auto path = std::filesystem::temp_directory_path() / fileName;
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the loader opens it.
    std::ofstream(path) << GetParam().json;
    try {
        Quillfen::Content::EventAudioClipAsset::LoadFile(path.string(), SoundLibrary::Instance());
        // Reached only if loading did not throw, which means the broken asset was accepted.
        ADD_FAILURE() << "loaded";
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(fileName), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        const size_t found = message.find(GetParam().found);
        // Stops here if the text is missing, because the position found is used as an index right
        // below.
        ASSERT_NE(found, std::string::npos) << message;
        const size_t after = found + std::strlen(GetParam().found);
        // Looks at the character just after the expected text. For 1.5, a message saying 1.50000
        // would still contain it, but the digit that follows gives the padding away.
        EXPECT_FALSE(after < message.size() && std::isdigit(static_cast<unsigned char>(message[after])))
            << "a number shown with digits the file never had: " << message;
    }
    std::filesystem::remove(path);
}

// Covers an unknown field, wrong types, unknown names, missing or empty lists, a range whose
// minimum exceeds its maximum, and numbers out of range or not whole. The last cases concern
// pitch: switching on climbing or random pitch makes its range compulsory, and every pitch it can
// reach must stay above 0.
INSTANTIATE_TEST_SUITE_P(
    SoundContent, BrokenEventAsset,
    ::testing::Values(
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "loudness": 1})",
                    "loudness"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "volume": "loud"})",
                    "volume", "found \"loud\""},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "volume": 1.5})",
                    "volume", "found the number 1.5"},
        BrokenAsset{R"({"clipType": "GunUnlocked", "clips": [{"audioClip": "GunUnlock"}]})", "clipType",
                    "found \"GunUnlocked\""},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "Kazoo"}]})", "clips[0].audioClip",
                    "found \"Kazoo\""},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": []})", "clips", "found an empty array"},
        BrokenAsset{R"({"clipType": "GunUnlock"})", "field 'clips' is missing"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock", "title": "x"}]})",
                    "clips[0].title"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}],
                        "randomPitchRange": {"min": 1.2, "max": 0.8}})",
                    "randomPitchRange", "found the number 1.2"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}],
                        "pitchStepIncrementNumber": 2147483647})",
                    "pitchStepIncrementNumber"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "maxVoices": 300})",
                    "maxVoices", "found the number 300"},
        BrokenAsset{R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "maxVoices": 1.5})",
                    "maxVoices", "found the number 1.5"},
        // A pitch of 0 or below never plays a sound to its end: the climb's default range is 0 to 0.
        BrokenAsset{
            R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "pitchIncrements": true})",
            "field 'pitchInitialValueRange' is missing"},
        BrokenAsset{
            R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "pitchIncrements": true,
                        "pitchInitialValueRange": {"min": 0, "max": 1}})",
            "field 'pitchInitialValueRange.min': expected a pitch above 0"},
        BrokenAsset{
            R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "pitchIncrements": true,
                        "pitchInitialValueRange": {"min": 1, "max": 1},
                        "pitchStepIncrementNumber": 10, "pitchStepIncrementValue": -0.1})",
            "field 'pitchStepIncrementValue'"},
        BrokenAsset{
            R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "pitchRandomizes": true})",
            "field 'randomPitchRange' is missing"},
        BrokenAsset{
            R"({"clipType": "GunUnlock", "clips": [{"audioClip": "GunUnlock"}], "pitchRandomizes": true,
                        "randomPitchRange": {"min": -0.5, "max": 1}})",
            "field 'randomPitchRange.min': expected a pitch above 0"}),
    CaseName);

// The near side of the limit that the broken assets cross. From the lowest start of 1, nine steps
// of -0.1 end at 0.1, which is allowed; the refused case takes ten and arrives at 0.
TEST(SoundContent, APitchClimbMayFallAsLongAsItStaysAboveZero) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quillfen_falling_climb_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"clipType": "GruntKill", "clips": [{"audioClip": "GruntKillA"}],
                               "pitchIncrements": true, "pitchInitialValueRange": {"min": 1, "max": 1.2},
                               "pitchStepIncrementNumber": 9, "pitchStepIncrementValue": -0.1})";
    // Loading is itself the main check, since a refusal throws and fails the test.
    const auto clip =
        Quillfen::Content::EventAudioClipAsset::LoadFile(path.string(), SoundLibrary::Instance());
    EXPECT_EQ(clip->PitchStepIncrementNumber(), 9);
    std::filesystem::remove(path);
}

TEST(SoundContent, AnEventsVoiceCapIsReadAndWithoutOneAnyNumberPlays) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quillfen_voice_cap_" + std::to_string(::getpid()) + ".json");
    // Pairs an asset with the cap it must load as. A missing maxVoices reads as 0, which therefore
    // means no cap and not that nothing may play.
    for (const auto& [json, cap] : {std::pair{R"({"clipType": "BulletShoot", "clips": [{"audioClip": "BulletShootA"}],
                                                  "maxVoices": 3})",
                                              3},
                                    std::pair{R"({"clipType": "BulletShoot", "clips": [{"audioClip": "BulletShootA"}]})",
                                              0}}) {
        // Opening the file again empties it, so nothing of the first asset is left when the second
        // is written to the same path.
        std::ofstream(path) << json;
        EXPECT_EQ(Quillfen::Content::EventAudioClipAsset::LoadFile(path.string(), SoundLibrary::Instance())
                      ->MaxVoices(),
                  cap);
    }
    std::filesystem::remove(path);
}

TEST(SoundContent, EffectsAreCleanAndTellApartFromEachOther) {
    SoundLibrary& library = SoundLibrary::Instance();
    // The samples are read directly below, so the effects have to be finished first.
    library.WaitUntilEffectsReady();
    std::vector<std::pair<std::string, Character>> characters;
    for (const auto& recipe : Quillfen::Content::SoundEffects::Recipes()) {
        const auto clip = library.Find(recipe.name);
        ASSERT_NE(clip, nullptr) << recipe.name;
        const std::vector<float> samples = AsFloats(*clip);
        const float* s = samples.data();
        const int64_t n = clip->FrameCount();
        // 2400 frames are a twentieth of a second at 48,000 a second. The check also guarantees
        // that the first and last samples read below exist.
        ASSERT_GT(n, 2400) << recipe.name;
        double sum = 0.0;
        for (int64_t i = 0; i < n; ++i) {
            EXPECT_LE(std::fabs(s[i]), 1.0f) << recipe.name;
            sum += s[i];
        }
        // A sound that starts or ends away from zero jumps there from silence, and the jump is
        // heard as a click. The average further down catches a waveform shifted off the zero line.
        EXPECT_LT(std::fabs(s[0]), 0.01f) << recipe.name << " starts on a step";
        EXPECT_LT(std::fabs(s[n - 1]), 0.01f) << recipe.name << " ends on a step";
        EXPECT_LT(std::fabs(sum / static_cast<double>(n)), 0.01) << recipe.name << " carries an offset";
        const std::string name = recipe.name;
        // Skipped only after the checks above, so a second variant must still be clean and is left
        // out of the comparison alone.
        if (name.back() == 'B') continue; // the second variant of an event may be close to the first
        characters.emplace_back(name, Describe(s, n, 1));
    }
    // Starting b after a compares each pair once and no sound with itself.
    for (size_t a = 0; a < characters.size(); ++a)
        for (size_t b = a + 1; b < characters.size(); ++b) {
            const Character& x = characters[a].second;
            const Character& y = characters[b].second;
            // One clear difference is enough. Two effects of equal level and brightness still pass
            // if they last 1.0 and 0.75 seconds, a gap of a quarter against the fifth required.
            EXPECT_TRUE(Differ(x.seconds, y.seconds, 0.2f) || Differ(x.rms, y.rms, 0.25f) ||
                        Differ(x.brightness, y.brightness, 0.2f))
                << characters[a].first << " sounds like " << characters[b].first;
        }
}

TEST(SoundContent, ATrackBeingComposedStopsWhenTheGameCloses) {
    // Set before composing begins, so the composer has to notice it and return nothing instead of
    // a finished track.
    std::atomic<bool> closing{true};
    MusicComposer::CancelOnThisThreadWhen(&closing);
    EXPECT_TRUE(MusicComposer::GameSoundtrack().empty());
    EXPECT_TRUE(MusicComposer::Ambience().empty());
    // The composer was given the address of a local. Clearing it lets later tracks on this thread
    // be composed and leaves no pointer to a flag that is gone.
    MusicComposer::CancelOnThisThreadWhen(nullptr);
    // A library closed while it composes publishes nothing half made.
    auto library = std::make_unique<SoundLibrary>(true);
    const auto soundtrack = library->Find(SoundLibrary::GAME_SOUNDTRACK);
    // Closes the library right after its soundtrack was asked for, while the clip is still held
    // here.
    library.reset();
    // How far the composing got depends on timing, so both outcomes are allowed: a clip that never
    // became ready, or one of full length. A ready clip of 15 seconds or less would be a fragment.
    EXPECT_TRUE(!soundtrack->IsReady() || soundtrack->Length() > 15.0);
}

TEST(SoundContent, MusicAndAmbienceLoopWithoutASeam) {
    Testing::MakeTheMusic();
    SoundLibrary& library = SoundLibrary::Instance();
    for (const char* name : {SoundLibrary::MENU_MUSIC, SoundLibrary::AMBIENCE, SoundLibrary::GAME_SOUNDTRACK,
                             SoundLibrary::FIRST_RUN_SOUNDTRACK}) {
        const auto clip = library.Find(name);
        ASSERT_TRUE(clip && clip->IsReady()) << name;
        // The indexing below steps by two samples a frame, so the clip has to be stereo.
        ASSERT_EQ(clip->Channels(), 2);
        EXPECT_GT(clip->Length(), 15.0) << name;
        const std::vector<float> samples = AsFloats(*clip);
        const float* s = samples.data();
        const int64_t n = clip->FrameCount();
        // The seam's step, against the steps the track takes anyway (99.9th percentile).
        std::vector<float> steps;
        for (int64_t i = 1; i < n; ++i) steps.push_back(std::fabs(s[i * 2] - s[(i - 1) * 2]));
        // Places at this index the value a full sort would put there, without sorting the rest.
        // With 1,000,000 steps the index is 999,000, so the few sharpest attacks do not set the
        // limit.
        std::nth_element(steps.begin(),
                         steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        const float typical = steps[steps.size() * 999 / 1000];
        // Goes from the last frame to the first, as the loop does, in both channels. The limit
        // comes from the left channel's steps.
        for (int c = 0; c < 2; ++c) EXPECT_LE(std::fabs(s[c] - s[(n - 1) * 2 + c]), typical) << name;
        // No drop in level across the seam either.
        auto rms = [&](int64_t from, int64_t count) {
            double e = 0.0;
            for (int64_t i = from; i < from + count; ++i) e += s[i * 2] * s[i * 2];
            return std::sqrt(e / static_cast<double>(count));
        };
        // 4800 frames are a tenth of a second on each side of the seam. The smaller level is
        // divided by the larger, so a drop and a jump count alike: 0.2 against 0.05 gives 0.25 and
        // fails.
        const double before = rms(n - 4800, 4800), after = rms(0, 4800);
        EXPECT_GT(std::min(before, after) / std::max(before, after), 0.3) << name;
    }
}

// The loudest sample a headless game gives its device in two seconds on the main menu.
float HeadlessMenuPeak() {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game(host, {.seed = 1, .firstScene = "MainMenu"});
    // The audio system is asked for its device only after the game is built. The cast gives null
    // for a device that is not virtual, hence the checks before the listener is set and cleared.
    auto* device = dynamic_cast<Engine::VirtualAudioDevice*>(&Engine::AudioSystem::Instance()->Device());
    float peak = 0.0f;
    if (device)
        device->SetListener([&peak](const float* samples, int frames) {
            // The device counts in frames of two samples, so both channels go into the peak.
            for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::fabs(samples[i]));
        });
    for (int frame = 0; frame < 120; ++frame) game.Tick(1.0f / 60.0f);
    // The listener refers to a local of this function. Removing it keeps the device from calling
    // it while the game shuts down.
    if (device) device->SetListener({});
    return peak;
}

// Every game of a process shares its sounds: a headless game booted first must
// not keep the music from a game that is heard, and one booted after the music
// was made must not play it, or what it plays would depend on what ran before.
TEST(SoundContent, AHeadlessGameNeitherKeepsTheMusicFromOthersNorPlaysIt) {
    Testing::ScratchGameData data("headless-music");
    // The peak is ignored here. What matters is that a headless game has already used the shared
    // library before the music is asked for.
    HeadlessMenuPeak();
    SoundLibrary& library = SoundLibrary::Instance();
    library.MakeMusic();
    library.WaitUntilReady();
    ASSERT_TRUE(library.Find(SoundLibrary::MENU_MUSIC)->IsReady()) << "the music was never made";
    // Now the music is ready in the shared library, so silence shows that the headless game leaves
    // it alone and not merely that it was unfinished.
    EXPECT_EQ(HeadlessMenuPeak(), 0.0f) << "the headless menu played the music";

    // The clips are compared by pointer: the library without music must hand out the very same
    // effects, not equal copies.
    const SoundLibrary& unheard = SoundLibrary::WithoutMusic();
    for (const auto& recipe : Quillfen::Content::SoundEffects::Recipes())
        EXPECT_EQ(unheard.Find(recipe.name), library.Find(recipe.name)) << "one copy of each effect";
}

TEST(SoundContent, AMutedGameMakesNoSoundYetFindsEveryClipReady) {
    // Comparing its names with the real library's ensures that a lookup which works with sound
    // also works when muted.
    const auto silent = SoundLibrary::MakeSilent();
    const auto made = SoundLibrary::Instance().Names();
    EXPECT_EQ(silent->Names(), made) << "the same clips, by the same names";
    // Asking for music must have no effect here, as the checks that follow show.
    silent->MakeMusic();
    silent->WaitUntilReady(); // returns at once: nothing is being made
    EXPECT_FALSE(silent->MakesMusic());
    for (const std::string& name : made) {
        const auto clip = silent->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->IsReady()) << name;
        // A ready clip without frames is how silence is represented: callers need not wait for it
        // or treat it as missing.
        EXPECT_EQ(clip->FrameCount(), 0) << name;
    }
    // The game's event assets load against it as against the real one.
    EXPECT_FALSE(Quillfen::Content::AudioContent::LoadEventClips(Quillfen::Content::AssetLocator::Folder(), *silent)
                     .empty());
}

TEST(SoundContent, TheSoundTestPlaysEveryEventInOrderAndAudibly) {
    Testing::MakeTheMusic();
    Quillfen::Content::SoundTest::Options options;
    options.headless = true;
    options.effectSeconds = 1.2f;
    options.musicSeconds = 2.0f;
    std::vector<float> mixed;
    // Keeps each block the device is given in one interleaved recording, two samples a frame,
    // which is cut into slots after the run.
    options.listener = [&](const float* samples, int frames) {
        mixed.insert(mixed.end(), samples, samples + static_cast<size_t>(frames) * 2);
    };
    std::ostringstream out;
    ASSERT_EQ(Quillfen::Content::SoundTest::Run(options, out), 0) << out.str();

    std::istringstream lines(out.str());
    std::vector<std::string> names;
    // The output may hold other lines too; only those that are exactly an event's name are kept,
    // in the order they were printed.
    for (std::string line; std::getline(lines, line);)
        if (General::Audio::EventClipTypeFromName(line)) names.push_back(line);
    // Has to hold before the loops below, which index the names by event number.
    ASSERT_EQ(names.size(), static_cast<size_t>(General::Audio::EVENT_CLIP_TYPE_COUNT));
    for (int i = 0; i < General::Audio::EVENT_CLIP_TYPE_COUNT; ++i)
        EXPECT_EQ(names[static_cast<size_t>(i)],
                  General::Audio::EventClipTypeName(static_cast<Enums::EventClipType>(i)));

    // Each event's slot on the virtual device: 800 frames per 1/60 s frame.
    size_t at = 800;
    // Walks the recording in the order of the event numbers. Each slot starts where the one before
    // it ended, so a wrong length would shift the windows of the events after it.
    for (int i = 0; i < General::Audio::EVENT_CLIP_TYPE_COUNT; ++i) {
        const auto type = static_cast<Enums::EventClipType>(i);
        // Ambient sounds are timed like music here, although the asset test above does not count
        // them as such.
        const bool music =
            type == Enums::EventClipType::AmbientMusic || type == Enums::EventClipType::GameSoundtrack ||
            type == Enums::EventClipType::FirstRunSoundtrack || type == Enums::EventClipType::AmbientSounds;
        // An effect's 1.2 seconds are 72 frames of 800, or 57,600. Music gets its 2 seconds, 120
        // frames, and 90 more, which makes 168,000.
        const size_t frames = music ? (120 + 90) * 800 : 72 * 800;
        // Stops before reading past the end if the run delivered less sound than the slots need.
        ASSERT_LE((at + frames) * 2, mixed.size());
        double energy = 0.0;
        // The left channel alone is measured, over the whole slot, so the pause after a short
        // effect lowers its level too.
        for (size_t f = at; f < at + frames; ++f) energy += mixed[f * 2] * mixed[f * 2];
        EXPECT_GT(std::sqrt(energy / static_cast<double>(frames)), 0.005)
            << names[static_cast<size_t>(i)] << " is silent";
        at += frames;
    }
}

} // namespace
