/*
 * Keeps the player's settings as whole numbers in one table and passes them on to the audio,
 * camera shake and flash code. Load fills the table from the settings store, and Set changes a
 * value afterwards: it clamps, applies, saves and then tells the listeners. DESCRIPTIONS gives
 * each setting its key, label, default and kind, and the kind decides its range, how Step moves it
 * and how it reads as text.
 */
#include "screens/GameSettings.h"

#include "audio/AudioManager.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <array>

namespace Quillfen {

namespace {

using Setting = GameSettings::Setting;
using Engine::SettingsStore;

constexpr int PERCENT_MAX = 100;
// A choice is stored as its index here, so changing the order changes what saved values mean.
constexpr const char* RENDER_QUALITIES[] = {"AUTO", "HIGH", "LOW"};

// In the order of the enumeration. The full-screen key is the one the window
// remembers itself by, so the setting and the window never disagree.
constexpr std::array<GameSettings::Description, GameSettings::COUNT> DESCRIPTIONS{{
    {"MasterVolume", "MASTER VOLUME", 100, false, nullptr, 0},
    {"MusicVolume", "MUSIC", 100, false, nullptr, 0},
    {"EffectsVolume", "EFFECTS", 100, false, nullptr, 0},
    {"ShakeStrength", "SCREEN SHAKE", 100, false, nullptr, 0},
    {"ReducedFlashing", "REDUCED FLASHING", 0, true, nullptr, 0},
    {"WindowFullScreen", "FULL SCREEN", 0, true, nullptr, 0},
    {"VSync", "VSYNC", 1, true, nullptr, 0},
    {"LeftHandedSticks", "LEFT-HANDED STICKS", 0, true, nullptr, 0},
    {"RenderQuality", "RENDER QUALITY", 0, false, RENDER_QUALITIES, 3},
}};

// Built on first use with the defaults, so Get has an answer even before Load has run.
std::array<int, GameSettings::COUNT>& Values() {
    static std::array<int, GameSettings::COUNT> values = [] {
        std::array<int, GameSettings::COUNT> defaults{};
        for (size_t i = 0; i < defaults.size(); ++i) defaults[i] = DESCRIPTIONS[i].defaultValue;
        return defaults;
    }();
    return values;
}

size_t Index(Setting setting) { return static_cast<size_t>(setting); }

} // namespace

const GameSettings::Description& GameSettings::Describe(Setting setting) {
    return DESCRIPTIONS[Index(setting)];
}

Engine::Event<Setting>& GameSettings::OnChanged() {
    static Engine::Event<Setting> changed;
    return changed;
}

int GameSettings::Get(Setting setting) { return Values()[Index(setting)]; }

// Choices run from 0 to choiceCount - 1, toggles from 0 to 1, the rest from 0 to 100. A render
// quality of 7 becomes 2.
int GameSettings::Clamped(Setting setting, int value) {
    const Description& description = Describe(setting);
    if (description.choiceCount > 0) return std::clamp(value, 0, description.choiceCount - 1);
    return std::clamp(value, 0, description.isToggle ? 1 : PERCENT_MAX);
}

void GameSettings::Load() {
    std::string junk;
    for (int i = 0; i < COUNT; ++i) {
        const auto setting = static_cast<Setting>(i);
        const Description& description = Describe(setting);
        int value = description.defaultValue;
        if (SettingsStore::HasKey(description.key)) {
            const int stored = SettingsStore::GetInt(description.key);
            // Clamping serves only as a range test here: a stored volume of -5 would clamp to 0,
            // but it is replaced by the default of 100.
            if (stored == Clamped(setting, stored)) {
                value = stored;
            } else {
                junk += junk.empty() ? description.key : std::string(", ") + description.key;
                SettingsStore::SetInt(description.key, value); // the next save mends the file
            }
        } else if (SettingsStore::HadUnreadableValue(description.key)) {
            junk += junk.empty() ? description.key : std::string(", ") + description.key;
        }
        Values()[Index(setting)] = value;
        // Defaults are applied too, so the audio and effects code matches the table. OnChanged is
        // not raised, so its listeners have to read the loaded values themselves.
        Apply(setting, value);
    }
    if (!junk.empty()) WarnAboutJunk(junk);
}

void GameSettings::WarnAboutJunk(const std::string& keys) {
    const bool several = keys.find(',') != std::string::npos;
    Engine::Log::Warning("Settings: " + keys +
                         (several ? " held values the game cannot use; they are back to their defaults."
                                  : " held a value the game cannot use; it is back to its default."));
}

void GameSettings::Set(Setting setting, int value) {
    value = Clamped(setting, value);
    // The value is clamped before this test, so pushing past an end neither saves nor raises
    // anything.
    if (value == Get(setting)) return;
    Values()[Index(setting)] = value;
    Apply(setting, value);
    SettingsStore::SetInt(Describe(setting).key, value);
    SettingsStore::SavePlayerChoice();
    OnChanged().Raise(setting);
}

void GameSettings::Step(Setting setting, int direction) {
    if (const int count = Describe(setting).choiceCount; count > 0) {
        // Wraps round: with three choices, forward from 2 is (2 + 1) % 3 = 0 and back from 0 is (0
        // + 2) % 3 = 2. A direction of 0 counts as back.
        Set(setting, (Get(setting) + (direction > 0 ? 1 : count - 1)) % count);
        return;
    }
    if (Describe(setting).isToggle) {
        Set(setting, IsOn(setting) ? 0 : 1);
        return;
    }
    // A value off the grid (edited by hand) steps to the nearest grid line first.
    const int value = Get(setting);
    // Integer division rounds down to the grid. If the step were 10, 37 would go up to 40 or down
    // to 30, and 40 down to 30. Set clamps what passes 0 or 100.
    const int below = value / PERCENT_STEP * PERCENT_STEP;
    Set(setting, direction > 0 ? below + PERCENT_STEP : (below == value ? value - PERCENT_STEP : below));
}

std::string GameSettings::ValueText(Setting setting) {
    // The index is in range because Load and Set let only values within the limits into the table.
    if (IsChoice(setting)) return Describe(setting).choices[Get(setting)];
    if (Describe(setting).isToggle) return IsOn(setting) ? "ON" : "OFF";
    return std::to_string(Get(setting)) + "%";
}

void GameSettings::Apply(Setting setting, int value) {
    // The share runs from 0 to 1 and is used only for the percentages: 50 gives 0.5.
    const float share = static_cast<float>(value) / static_cast<float>(PERCENT_MAX);
    switch (setting) {
    case Setting::MasterVolume: General::Audio::AudioManager::SetMasterVolume(share); break;
    case Setting::MusicVolume: General::Audio::AudioManager::SetMusicVolume(share); break;
    case Setting::EffectsVolume: General::Audio::AudioManager::SetEffectsVolume(share); break;
    case Setting::ShakeStrength: General::Camera::CameraShake::SetStrength(share); break;
    case Setting::ReducedFlashing:
        General::Animation::AnimatablePostProcessUtil::SetFlashStrength(value ? REDUCED_FLASH_STRENGTH
                                                                              : 1.0f);
        break;
    // The window, the touch sticks and the render size belong to the app: it
    // listens to OnChanged or reads them.
    case Setting::FullScreen:
    case Setting::Vsync:
    case Setting::LeftHandedSticks:
    case Setting::RenderQuality: break;
    }
}

} // namespace Quillfen
