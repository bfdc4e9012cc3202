#pragma once

#include "platform/events/Event.h"

namespace Quillfen {

// What the game manager asks of the in-game screens, and the end screen's two
// choices it listens to.
class IGameUIManager {
public:
    virtual ~IGameUIManager() = default;

    // Fades the game canvas in or out.
    virtual void Show(bool value, float inDuration) = 0;
    // The scored game has begun: the score display comes in.
    virtual void OnGameStart() = 0;
    // The end screen with the final score and its restart and exit buttons.
    virtual void OnGameEnd(int finalScore) = 0;
    // The aim reticle's firing state.
    virtual void SetIsFiring(bool value) = 0;

    Engine::Event<> OnGameRestart;
    Engine::Event<> OnBackToMainMenu;
};

} // namespace Quillfen
