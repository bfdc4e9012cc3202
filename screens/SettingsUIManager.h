#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "screens/GameSettings.h"

#include <vector>

namespace Engine {
class Button;
class RectLayout;
class TextLabel;
} // namespace Engine

namespace Quillfen {

class PanelFade;

// The settings screen, opened from the main menu and from the pause panel:
// one row per setting, a percentage with a bar and a step down and up, a
// toggle with one button that flips it. Every press changes the setting at
// once. The focus goes from row to row (it opens on the first): Up and Down
// (arrows, D-pad, left stick) move between the rows and the back button,
// Left and Right change the focused row's value (a toggle: Left off, Right
// on), Enter or a gamepad's A flips a toggle or presses back. The pointer on
// a row, or on its buttons, focuses the row. Escape, a gamepad's B or the
// back button closes it. It comes and goes on real time, so it works while
// the game is paused.
class SettingsUIManager : public Engine::Component {
public:
    struct Row {
        GameSettings::Setting setting = GameSettings::Setting::MasterVolume;
        // The row itself, where the focus stops; the buttons below are its parts.
        Engine::Button* row = nullptr;
        Engine::TextLabel* value = nullptr;
        // Percentages: the bar's filled part, stretched from the bar's left edge.
        Engine::RectLayout* fill = nullptr;
        Engine::Button* less = nullptr;
        Engine::Button* more = nullptr;
        // Toggles: the one button.
        Engine::Button* toggle = nullptr;
    };
    struct Parts {
        PanelFade* screen = nullptr;
        std::vector<Row> rows;
        Engine::Button* back = nullptr;
    };

    explicit SettingsUIManager(Parts parts) : _parts(std::move(parts)) {}

    void Open();
    void Close();
    bool IsOpen() const { return _open; }

    // Raised when the screen closes, for whoever opened it to come back.
    Engine::Event<> OnClosed;

    void OnStepClicked(GameSettings::Setting setting, int direction);
    // Left (-1) or Right (+1) on the focused row.
    void OnRowStepped(GameSettings::Setting setting, int direction);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeButtons();
    void Refresh();
    void ShowRow(const Row& row);
    Engine::Button* FirstButton() const;
    void PlayButtonPress();

    Parts _parts;
    bool _open = false;
    bool _listening = false;
};

} // namespace Quillfen
