/*
 * Checks the player's settings from the stored text file through to the sound, camera shake and
 * screen flashes they steer. Settings and store are reached through static calls, so the state
 * outlives the objects in a test; a ScratchSettings supplies the file and begins new runs over it
 * with Restart or StartWithFile. Current and ExpectValues compare eight settings together, so a
 * change that leaks into a neighbouring setting is noticed too. The last test adds a world with
 * live services, where frames must run between a change to the shake and the reading of its
 * result.
 */
#include "ScratchSettings.h"
#include "ScreenServices.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/VirtualCamera.h"
#include "screens/GameSettings.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using Quillfen::GameSettings;
using Setting = GameSettings::Setting;
using EventClipType = General::Audio::Enums::EventClipType;

// Filled by position in braces, so the order matters: in {40, 0, 70, 30, 1, 1, 0, 1} the first
// four are percentages and the last four are toggles held as 0 or 1.
struct Values {
    int master, music, effects, shake, reducedFlashing, fullScreen, vsync, leftHanded;
};

// The reads must stay in the member order of Values. Since all members are int, two swapped
// entries would still compile and compare the wrong settings.
Values Current() {
    return {GameSettings::Get(Setting::MasterVolume),    GameSettings::Get(Setting::MusicVolume),
            GameSettings::Get(Setting::EffectsVolume),   GameSettings::Get(Setting::ShakeStrength),
            GameSettings::Get(Setting::ReducedFlashing), GameSettings::Get(Setting::FullScreen),
            GameSettings::Get(Setting::Vsync),           GameSettings::Get(Setting::LeftHandedSticks)};
}

// Uses EXPECT rather than ASSERT so that one wrong setting does not hide the others. A failure is
// reported at the line in this helper, and the member name in it tells which setting differs.
void ExpectValues(const Values& expected) {
    const Values actual = Current();
    EXPECT_EQ(actual.master, expected.master);
    EXPECT_EQ(actual.music, expected.music);
    EXPECT_EQ(actual.effects, expected.effects);
    EXPECT_EQ(actual.shake, expected.shake);
    EXPECT_EQ(actual.reducedFlashing, expected.reducedFlashing);
    EXPECT_EQ(actual.fullScreen, expected.fullScreen);
    EXPECT_EQ(actual.vsync, expected.vsync);
    EXPECT_EQ(actual.leftHanded, expected.leftHanded);
}

// Volumes and shake at full strength, and of the four toggles only vsync on.
constexpr Values DEFAULTS{100, 100, 100, 100, 0, 0, 1, 0};

} // namespace

TEST(GameSettings, EveryChangeSurvivesARestartBesideTheFirstRunKey) {
    Testing::ScratchSettings scratch;
    ExpectValues(DEFAULTS);
    // Written straight through the store, because it is not one of the settings. It must still be
    // there after GameSettings has saved its own keys.
    Engine::SettingsStore::SetInt("FirstRun", 1);
    // The eight values set here all differ from their defaults, so a setting that failed to save
    // would come back visibly wrong after the restart.
    GameSettings::Set(Setting::MasterVolume, 40);
    GameSettings::Set(Setting::MusicVolume, 0);
    GameSettings::Set(Setting::EffectsVolume, 70);
    GameSettings::Set(Setting::ShakeStrength, 30);
    GameSettings::Set(Setting::ReducedFlashing, 1);
    GameSettings::Set(Setting::FullScreen, 1);
    GameSettings::Set(Setting::Vsync, 0);
    GameSettings::Set(Setting::LeftHandedSticks, 1);
    // Read before Restart, so the save cannot be the work of a shutdown. The newline in the
    // pattern keeps 40 from matching a longer number such as 400.
    EXPECT_NE(scratch.FileText().find("MasterVolume=40\n"), std::string::npos) << "saved at once";

    scratch.Restart();
    ExpectValues({40, 0, 70, 30, 1, 1, 0, 1});
    EXPECT_EQ(Engine::SettingsStore::GetInt("FirstRun"), 1) << "the game's own key is kept";
    EXPECT_NE(scratch.FileText().find("WindowFullScreen=1\n"), std::string::npos)
        << "full screen shares the key the window remembers itself by";
}

TEST(GameSettings, StoredValuesTheGameCannotUseGiveTheirDefaultsWithOneWarning) {
    Testing::ScratchSettings scratch;
    Testing::LogCapture log;
    // Out of range are 250, -5 and the toggle value 7; "loud" and the empty value are no numbers.
    // The spaces around the equals sign and the Windows line end after ReducedFlashing must not
    // spoil its 1.
    scratch.StartWithFile("FirstRun=1\n"
                          "MasterVolume=250\n"
                          "MusicVolume=loud\n"
                          "EffectsVolume=30\n"
                          "ShakeStrength=-5\n"
                          "VSync=7\n"
                          "ReducedFlashing = 1\r\n"
                          "LeftHandedSticks=\n");
    // A bad stored value falls back to its default and is not clamped: ShakeStrength=-5 gives 100,
    // not 0. Full screen is missing from the file and gives 0.
    ExpectValues({100, 100, 30, 100, 1, 0, 1, 0});
    // An ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& warning = log.lines.front().second;
    for (const char* key : {"MasterVolume", "MusicVolume", "ShakeStrength", "VSync", "LeftHandedSticks"})
        EXPECT_NE(warning.find(key), std::string::npos) << key;
    for (const char* key : {"EffectsVolume", "ReducedFlashing", "FirstRun"})
        EXPECT_EQ(warning.find(key), std::string::npos) << key;

    // The next save mends the file: the run after it starts without a warning.
    GameSettings::Set(Setting::EffectsVolume, 40);
    // Drops the first run's warning, so that Empty speaks for the restart alone. The reference
    // named warning points into the captured lines and must not be read from here on.
    log.Clear();
    scratch.Restart();
    EXPECT_TRUE(log.Empty());
    ExpectValues({100, 100, 40, 100, 1, 0, 1, 0});
    EXPECT_EQ(Engine::SettingsStore::GetInt("FirstRun"), 1);
}

TEST(GameSettings, ASettingsFileThatCannotBeReadGivesTheDefaults) {
    struct Case {
        const char* what;
        bool folder;
        std::string bytes;
    };
    // The binary case passes its length of 8 because a plain C string would end at the leading
    // zero byte. The last case starts with a valid 16-byte line and is therefore 16 bytes over the
    // limit; its 20 must not be picked up.
    const std::vector<Case> cases = {
        {"a folder in its place", true, ""},
        {"binary junk", false, std::string("\x00\xff\x13=\x80\n\x01\x02", 8)},
        {"empty", false, ""},
        {"far larger than settings are", false,
         "MasterVolume=20\n" + std::string(Engine::SettingsStore::MAX_FILE_BYTES, '#')},
    };
    for (const Case& c : cases) {
        Testing::ScratchSettings scratch;
        // Puts a value other than the default in memory and on disk, so the defaults expected
        // below cannot be mere leftovers.
        GameSettings::Set(Setting::MasterVolume, 20);
        // The file has to go first, or no folder could be created under the same path.
        std::filesystem::remove(scratch.File());
        if (c.folder)
            std::filesystem::create_directories(scratch.File());
        else
            scratch.StartWithFile(c.bytes);
        scratch.Restart();
        ExpectValues(DEFAULTS);
        // The game goes on: a change still applies for this run.
        GameSettings::Set(Setting::MasterVolume, 60);
        EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 60) << c.what;
        // The player's change is saved, over the file that could not be read.
        if (!c.folder) {
            // Compares the whole text: nothing of the junk remains and untouched settings are not
            // written. The folder case is left out, since a folder has no text to read.
            EXPECT_EQ(scratch.FileText(), "MasterVolume=60\n") << c.what;
        }
    }
}

TEST(GameSettings, StepsMoveAlongTheTensStayInRangeAndFlipToggles) {
    Testing::ScratchSettings scratch;
    struct Case {
        int from;
        int direction;
        int to;
    };
    // A value between tens moves to the nearest ten in the given direction, so 45 goes to 50 or
    // 40, not 55 or 35. The last case leaves ShakeStrength at 0, which the ValueText check below
    // relies on.
    for (const Case c : {Case{100, 1, 100}, Case{100, -1, 90}, Case{0, -1, 0}, Case{0, 1, 10},
                         Case{45, 1, 50}, Case{45, -1, 40}, Case{5, -1, 0}}) {
        GameSettings::Set(Setting::ShakeStrength, c.from);
        GameSettings::Step(Setting::ShakeStrength, c.direction);
        EXPECT_EQ(GameSettings::Get(Setting::ShakeStrength), c.to) << c.from << " " << c.direction;
    }
    // Set clamps, unlike loading: 180 becomes 100, and 5 on a toggle becomes 1.
    GameSettings::Set(Setting::MusicVolume, 180);
    EXPECT_EQ(GameSettings::Get(Setting::MusicVolume), 100);
    GameSettings::Set(Setting::Vsync, 5);
    EXPECT_EQ(GameSettings::Get(Setting::Vsync), 1);
    for (int direction : {1, -1}) {
        const bool before = GameSettings::IsOn(Setting::ReducedFlashing);
        GameSettings::Step(Setting::ReducedFlashing, direction);
        EXPECT_NE(GameSettings::IsOn(Setting::ReducedFlashing), before);
    }
    EXPECT_EQ(GameSettings::ValueText(Setting::ShakeStrength), "0%");
    EXPECT_EQ(GameSettings::ValueText(Setting::Vsync), "ON");
}

TEST(GameSettings, OnlyARealChangeIsAnnouncedAndSaved) {
    Testing::ScratchSettings scratch;
    std::vector<Setting> changes;
    // The address of changes doubles as the key for UnsubscribeAll. The event outlives this test,
    // so the subscription must end before the vector it writes to is gone.
    GameSettings::OnChanged().Subscribe([&changes](Setting s) { changes.push_back(s); }, &changes);
    GameSettings::Set(Setting::FullScreen, 1);
    GameSettings::Set(Setting::FullScreen, 1);
    GameSettings::Step(Setting::MasterVolume, 1); // already at the top
    GameSettings::OnChanged().UnsubscribeAll(&changes);
    EXPECT_EQ(changes, std::vector<Setting>{Setting::FullScreen});
    // One line in the file shows that the step past 100 wrote no MasterVolume.
    EXPECT_EQ(scratch.FileText(), "WindowFullScreen=1\n");
}

// The run-long services a change reaches: the sound, the camera shake and the
// flashes of the post-processing.
TEST(GameSettings, AChangeReachesWhatPlaysShakesAndFlashesAtOnce) {
    Testing::ScratchSettings scratch;
    Testing::TestWorld test;
    Testing::ScreenServices services(test.world, {EventClipType::GameSoundtrack, EventClipType::GruntKill});
    auto* camera = test.Create("Camera")->AddComponent<Engine::VirtualCamera>();
    auto* shake = camera->Object().AddComponent<General::Camera::CameraShake>();
    test.RunFrames(1);

    Engine::AudioOutput* music = services.audioManager->Play(EventClipType::GameSoundtrack);
    Engine::AudioOutput* effect = services.audioManager->Play(EventClipType::GruntKill);
    // Both outputs are dereferenced below, so the test has to stop here if either did not play.
    ASSERT_TRUE(music && effect);
    // After a volume change both outputs are read, to show that music and effects follow separate
    // settings.
    GameSettings::Set(Setting::MusicVolume, 50);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(effect->Volume(), 1.0f);
    GameSettings::Set(Setting::EffectsVolume, 20);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);

    shake->Shake(4.0f, 100.0f);
    test.RunFrames(1);
    // Taken at full strength first, so the expected value is a ratio and the test need not know
    // what gain a shake produces.
    const float fullGain = camera->Noise().AmplitudeGain();
    GameSettings::Set(Setting::ShakeStrength, 50);
    test.RunFrames(1);
    EXPECT_NEAR(camera->Noise().AmplitudeGain(), fullGain * 0.5f, 0.01f) << "a running shake weakens at once";

    GameSettings::Set(Setting::ReducedFlashing, 1);
    General::Animation::AnimatablePostProcessUtil::Instance()->ScreenFlashUp({1, 1, 1, 1}, 4.0f, 0.1f);
    test.RunFor(0.2f);
    EXPECT_NEAR(services.Exposure(), 4.0f * GameSettings::REDUCED_FLASH_STRENGTH, 1e-4f);
}
