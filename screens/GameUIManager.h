#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"
#include "screens/IGameUIManager.h"

namespace Engine {
class Button;
class ParticleEffect;
class RectLayout;
class TextLabel;
} // namespace Engine

namespace General::Animation {
class CanvasFade;
}

namespace Quillfen {

class PanelFade;
class TargetReticle;
class TouchControlsManager;

// The interface over the arena: the whole game canvas, the running score,
// the touch sticks, the aim reticle, and the end screen with the final score
// and its restart and main-menu buttons. The game manager drives it; the end
// screen's first press (a button, or Escape or a gamepad's B for the menu)
// decides what comes next, and every later press is ignored.
class GameUIManager : public Engine::Component, public IGameUIManager {
public:
    struct Parts {
        General::Animation::CanvasFade* gameCanvas = nullptr;
        General::Animation::CanvasFade* scoreCanvas = nullptr;
        General::Animation::CanvasFade* finalScreen = nullptr;
        TouchControlsManager* touchControls = nullptr;
        TargetReticle* reticle = nullptr;
        Engine::RectLayout* scoreUI = nullptr;
        Engine::TextLabel* finalScore = nullptr;
        Engine::ParticleEffect* finalScreenFX = nullptr;
        // Where the keys and the gamepad start on the end screen.
        Engine::Button* firstFinalButton = nullptr;
        // The now-playing banner: it makes way for the final screen.
        PanelFade* nowPlaying = nullptr;
    };

    // Real seconds between the score block starting to fade out and the end screen coming in.
    static constexpr float SCORE_TO_FINAL_SCREEN_SECONDS = 3.0f;
    // How far below the top edge the score sits.
    static constexpr float SCORE_DROP = 250.0f;

    explicit GameUIManager(const Parts& parts) : _parts(parts) {}

    void Show(bool value, float inDuration) override;
    void OnGameStart() override;
    void OnGameEnd(int finalScore) override;
    void SetIsFiring(bool value) override;
    void SetIsReticleVisible(bool value);
    void SetAreTouchControlsVisible(bool value);

    void OnExitClicked();
    void OnRestartClicked();

    bool InTransition() const { return _inTransition; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine PhoneLayoutRoutine();
    Engine::Routine EndSequence();
    bool BeginTransition();
    void PlayButtonPress();

    Parts _parts;
    Engine::WaitObject _waitBetweenScoreAndFinalScreenFade{SCORE_TO_FINAL_SCREEN_SECONDS};
    bool _inTransition = false;
    bool _isFinalScreenUp = false;
    bool _listeningToNavigation = false;
};

} // namespace Quillfen
