#pragma once

#include "platform/input/InputDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine {
class TextLabel;
}

namespace General::Base {
class BaseGun;
}

namespace Quillfen {
class CharacterShooter;
class GameManager;
class PanelFade;
} // namespace Quillfen

namespace Quillfen::Content {

// What the first games say over the arena. Until the player has played a
// scored game (the stored first-run flag is still unset), a game opens with
// how to steer on the device in use, kept up to date when the player picks up
// another, and with the warm-up's goal: the controls go with the game's first
// shot, the goal with its first unlock. A death before the first unlock
// restarts the game without an end screen; in every game a line then says why.
//
// The hints are the interface's alone: they read the game, the craft's guns
// and the devices, and change none of them.
class FirstGameHints : public Engine::Component {
public:
    static constexpr const char* KEYBOARD_MOUSE =
        "WASD to move \u00b7 mouse to aim \u00b7 hold the button to fire";
    static constexpr const char* GAMEPAD = "left stick to move \u00b7 right stick to aim and fire";
    static constexpr const char* TOUCH = "left thumb moves \u00b7 right thumb aims and fires";
    static constexpr const char* TOUCH_LEFT_HANDED = "right thumb moves \u00b7 left thumb aims and fires";
    static constexpr const char* GOAL = "shoot a white grunt to unlock your guns";
    static constexpr const char* WARM_UP_AGAIN =
        "Nothing is scored before your first white grunt: the warm-up starts again";

    struct Parts {
        PanelFade* controls = nullptr;
        Engine::TextLabel* controlsText = nullptr;
        PanelFade* goal = nullptr;
        PanelFade* warmUpAgain = nullptr;
        GameManager* game = nullptr;
        CharacterShooter* craft = nullptr;
    };

    explicit FirstGameHints(const Parts& parts);

    // The controls hint for a device (the touch sticks' sides as the setting has them).
    static const char* ControlsFor(Engine::InputDevice device, bool leftHandedSticks);

    bool ShowsControls() const { return _showsControls; }
    bool ShowsGoal() const { return _showsGoal; }
    bool ShowsWarmUpAgain() const { return _showsWarmUpAgain; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ListenForTheFirstShot();
    void StopListening();
    void ShowControlsFor(Engine::InputDevice device, bool leftHandedSticks);
    static void Show(PanelFade* block, bool& shown, bool show);

    Parts _parts;
    Engine::Ref<GameManager> _game;
    std::vector<Engine::Ref<General::Base::BaseGun>> _guns;
    const char* _controlsShown = nullptr;
    bool _shotFired = false;
    bool _showsControls = false;
    bool _showsGoal = false;
    bool _showsWarmUpAgain = false;
};

} // namespace Quillfen::Content
