/*
 * Shows and hides the hint panels of the first games. Start turns on the controls and goal hints
 * only while the first-run key is not stored, and Update takes them down on conditions it polls.
 * Shots arrive as gun events that merely set a flag for Update to read. The warm-up line does not
 * depend on the key, so Update watches for it in later games too.
 */
#include "content/canvases/FirstGameHints.h"

#include "core/Constants.h"
#include "game/GameManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/CharacterShooter.h"
#include "screens/GameSettings.h"
#include "screens/PanelFade.h"
#include "weapons/BaseGun.h"

namespace Quillfen::Content {

using Engine::InputDevice;

FirstGameHints::FirstGameHints(const Parts& parts) : _parts(parts), _game(parts.game) {}

const char* FirstGameHints::ControlsFor(InputDevice device, bool leftHandedSticks) {
    switch (device) {
    case InputDevice::Gamepad: return GAMEPAD;
    case InputDevice::Touch: return leftHandedSticks ? TOUCH_LEFT_HANDED : TOUCH;
    case InputDevice::KeyboardMouse: break;
    }
    return KEYBOARD_MOUSE;
}

void FirstGameHints::Start() {
    const bool firstGames = !Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY);
    if (!firstGames) return;
    ListenForTheFirstShot();
    ShowControlsFor(World().Input().device, GameSettings::IsOn(GameSettings::Setting::LeftHandedSticks));
    Show(_parts.controls, _showsControls, true);
    Show(_parts.goal, _showsGoal, true);
}

// Every gun of the craft, those that join with later unlocks too.
void FirstGameHints::ListenForTheFirstShot() {
    if (!_parts.craft) return;
    std::vector<General::Base::BaseGun*> guns;
    _parts.craft->Object().GetComponentsInChildren(guns, true);
    for (General::Base::BaseGun* gun : guns) {
        // Passing this as the subscriber lets UnsubscribeAll(this) remove the handler, which must
        // happen before the component goes because the lambda writes to its _shotFired.
        gun->OnRecoilAdded.Subscribe([this](Engine::Vector2) { _shotFired = true; }, this);
        _guns.emplace_back(gun);
    }
}

void FirstGameHints::StopListening() {
    for (const Engine::Ref<General::Base::BaseGun>& gun : _guns)
        if (General::Base::BaseGun* live = gun.Get()) live->OnRecoilAdded.UnsubscribeAll(this);
    _guns.clear();
}

void FirstGameHints::OnDestroy() { StopListening(); }

void FirstGameHints::Update() {
    const GameManager* game = _game.Get();
    if (_showsControls) {
        if (_shotFired)
            Show(_parts.controls, _showsControls, false);
        else
            ShowControlsFor(World().Input().device,
                            GameSettings::IsOn(GameSettings::Setting::LeftHandedSticks));
    }
    // The controls hint is handled above this return, so it keeps working without a game.
    if (!game) return;
    if (_showsGoal && game->HasUnlockedAGun()) Show(_parts.goal, _showsGoal, false);
    // The game restarts by itself after a death before the first unlock.
    if (!_showsWarmUpAgain && !game->IsPlayerAlive() && !game->HasUnlockedAGun()) {
        // Nothing resets _showsWarmUpAgain, so this block runs at most once per component.
        Show(_parts.controls, _showsControls, false);
        Show(_parts.goal, _showsGoal, false);
        Show(_parts.warmUpAgain, _showsWarmUpAgain, true);
    }
}

void FirstGameHints::ShowControlsFor(InputDevice device, bool leftHandedSticks) {
    const char* text = ControlsFor(device, leftHandedSticks);
    // Compares addresses, not characters: ControlsFor returns one of the class's constants, so the
    // same hint gives the same pointer. _controlsShown starts as null, which lets the first call
    // through; after that the label is touched only when the hint changes.
    if (text == _controlsShown) return;
    _controlsShown = text;
    if (_parts.controlsText) _parts.controlsText->SetText(text);
}

void FirstGameHints::Show(PanelFade* block, bool& shown, bool show) {
    shown = show;
    if (block) block->Show(show);
}

} // namespace Quillfen::Content
