#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "screens/IPausableGame.h"

namespace Quillfen {
class GameManager;
}

namespace Quillfen::Content {

// Lets the pause panel pause the scene's game manager. It holds the manager
// weakly: once the manager is gone the game counts as ending.
class GamePauseLink : public Engine::Component, public IPausableGame {
public:
    explicit GamePauseLink(GameManager* game);

    bool IsEnding() const override;
    void SetPaused(bool paused) override;
    void RestartGame() override;
    void BackToMainMenu() override;

private:
    Engine::Ref<GameManager> _game;
};

} // namespace Quillfen::Content
