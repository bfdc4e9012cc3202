/*
 * Connects the settings screen's buttons to GameSettings and shows the stored values. A press only
 * changes the setting; the text and bars follow through GameSettings::OnChanged(), which redraws
 * the rows, so a change made elsewhere shows up too. _open gates presses and the back action, and
 * Close() tells whoever opened the screen through OnClosed.
 */
#include "screens/SettingsUIManager.h"

#include "audio/AudioManager.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "screens/PanelFade.h"

namespace Quillfen {

using Setting = GameSettings::Setting;

void SettingsUIManager::Awake() { SubscribeButtons(); }

void SettingsUIManager::SubscribeButtons() {
    for (const Row& row : _parts.rows) {
        // The listeners keep their own copy of the setting rather than a reference to the row.
        const Setting setting = row.setting;
        if (row.less) row.less->OnClick.Subscribe([this, setting] { OnStepClicked(setting, -1); }, this);
        if (row.more) row.more->OnClick.Subscribe([this, setting] { OnStepClicked(setting, 1); }, this);
        if (row.toggle) row.toggle->OnClick.Subscribe([this, setting] { OnStepClicked(setting, 1); }, this);
        if (!row.row) continue;
        row.row->OnStep.Subscribe([this, setting](int direction) { OnRowStepped(setting, direction); }, this);
        // Only a toggle row reacts to a click on itself; a percentage row changes through its step
        // buttons or OnStep.
        if (row.toggle) row.row->OnClick.Subscribe([this, setting] { OnStepClicked(setting, 1); }, this);
    }
    if (_parts.back)
        _parts.back->OnClick.Subscribe(
            [this] {
                PlayButtonPress();
                Close();
            },
            this);
}

// The navigation and the settings outlive the scene: these listeners go with the screen.
void SettingsUIManager::Start() {
    Engine::UiSystem::Of(World()).Navigation().OnBack.Subscribe(
        [this] {
            // The navigation is shared, so its back action also arrives while this screen is
            // closed.
            if (_open) Close();
        },
        this);
    GameSettings::OnChanged().Subscribe([this](Setting) { Refresh(); }, this);
    _listening = true;
    Refresh();
}

void SettingsUIManager::OnDestroy() {
    // Destroyed before Start() ran, the screen has no listeners here to remove.
    if (!_listening) return;
    Engine::UiSystem::Of(World()).Navigation().OnBack.UnsubscribeAll(this);
    GameSettings::OnChanged().UnsubscribeAll(this);
}

void SettingsUIManager::Open() {
    if (_open) return;
    _open = true;
    Refresh();
    if (_parts.screen) _parts.screen->Show(true);
    if (Engine::Button* first = FirstButton()) Engine::UiSystem::Of(World()).Navigation().SetFocus(first);
}

void SettingsUIManager::Close() {
    if (!_open) return;
    // Cleared before OnClosed is raised, so listeners already see the screen as closed and a
    // nested Close() does nothing.
    _open = false;
    if (_parts.screen) _parts.screen->Show(false);
    OnClosed.Raise();
}

void SettingsUIManager::OnStepClicked(Setting setting, int direction) {
    if (!_open) return;
    GameSettings::Step(setting, direction);
    PlayButtonPress();
}

void SettingsUIManager::OnRowStepped(Setting setting, int direction) {
    if (!_open) return;
    // Left and Right name a state for a toggle, so pressing Right twice leaves it at 1; a
    // percentage moves one step each time.
    if (GameSettings::Describe(setting).isToggle)
        GameSettings::Set(setting, direction > 0 ? 1 : 0);
    else
        GameSettings::Step(setting, direction);
    PlayButtonPress();
}

void SettingsUIManager::Refresh() {
    for (const Row& row : _parts.rows) ShowRow(row);
}

void SettingsUIManager::ShowRow(const Row& row) {
    if (row.value) row.value->SetText(GameSettings::ValueText(row.setting));
    if (row.fill) {
        // A value of 70 gives a share of 0.7, and the fill spans the bar from 0 to 0.7 of its
        // width. Nothing clamps here, so the bar relies on values from 0 to 100.
        const float share = static_cast<float>(GameSettings::Get(row.setting)) / 100.0f;
        row.fill->SetAnchors({0.0f, 0.0f}, {share, 1.0f});
    }
}

Engine::Button* SettingsUIManager::FirstButton() const {
    // May return null when there is no back button either; Open() then leaves the focus where it
    // is.
    if (_parts.rows.empty() || !_parts.rows.front().row) return _parts.back;
    return _parts.rows.front().row;
}

void SettingsUIManager::PlayButtonPress() {
    if (auto* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::ButtonPress);
}

} // namespace Quillfen
