#pragma once

#include "platform/events/Event.h"

#include <cstdint>
#include <string>

namespace Quillfen {

// The player's settings: master, music and effects volume, screen-shake
// strength (percentages), reduced flashing, full-screen, vsync and the touch
// sticks on the left-handed side (on or off), and the render quality (one of
// a few named choices). They live in the settings store
// beside "FirstRun", one integer key each, and hold for the whole run.
//
// A change is applied at once where the game can reach it (the audio
// manager's volumes, the camera shake's strength, the flash strength of the
// post-processing) and saved straight away; what only the app can change (the
// window's full-screen and vsync, the sides of the touch sticks) it hears
// through OnChanged. A stored value out of range, or one the store could not
// read as a number, gives that setting its default, with one warning for all
// of them. Without a readable store every setting has its default.
class GameSettings {
public:
    enum class Setting : uint8_t {
        MasterVolume,
        MusicVolume,
        EffectsVolume,
        ShakeStrength,
        ReducedFlashing,
        FullScreen,
        Vsync,
        LeftHandedSticks,
        RenderQuality, // Engine::RenderQuality's order: auto, high, low
    };
    static constexpr int COUNT = 9;
    // A percentage moves by this much per step on the settings screen.
    static constexpr int PERCENT_STEP = 10;
    // How strongly flashes and the bullet-time colour fringe still show with reduced flashing.
    static constexpr float REDUCED_FLASH_STRENGTH = 0.25f;

    struct Description {
        const char* key;   // in the settings store
        const char* label; // on the settings screen
        int defaultValue;
        bool isToggle; // 0 or 1; otherwise a percentage from 0 to 100, unless it has choices
        const char* const* choices = nullptr; // their names: the value is an index
        int choiceCount = 0;
    };
    static const Description& Describe(Setting setting);

    // Reads every setting from the store and applies them all.
    static void Load();
    static int Get(Setting setting);
    static bool IsOn(Setting setting) { return Get(setting) != 0; }
    // Brought into the setting's range, applied at once, stored and saved; a
    // value equal to the current one changes nothing.
    static void Set(Setting setting, int value);
    // A percentage one step up (direction > 0) or down; a toggle to its other state.
    static void Step(Setting setting, int direction);
    // A choice (rather than a percentage or a toggle): a step goes to the next one.
    static bool IsChoice(Setting setting) { return Describe(setting).choiceCount > 0; }
    // As the settings screen shows it: "80%", "ON", "OFF", "AUTO".
    static std::string ValueText(Setting setting);

    // Raised after Set or Step changed a setting.
    static Engine::Event<Setting>& OnChanged();

private:
    static void Apply(Setting setting, int value);
    static int Clamped(Setting setting, int value);
    static void WarnAboutJunk(const std::string& keys);
};

} // namespace Quillfen
