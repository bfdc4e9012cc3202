/*
 * Passes each pause panel request on to the game manager, looking up the weak reference on every
 * call, so that pausing, restarting or leaving does nothing once the manager is gone.
 */
#include "content/canvases/GamePauseLink.h"

#include "game/GameManager.h"

namespace Quillfen::Content {

GamePauseLink::GamePauseLink(GameManager* game) : _game(game) {}

bool GamePauseLink::IsEnding() const {
    const GameManager* game = _game.Get();
    return !game || game->IsEnding();
}

void GamePauseLink::SetPaused(bool paused) {
    if (GameManager* game = _game.Get()) game->SetPaused(paused);
}

void GamePauseLink::RestartGame() {
    if (GameManager* game = _game.Get()) game->RestartGame();
}

void GamePauseLink::BackToMainMenu() {
    if (GameManager* game = _game.Get()) game->BackToMainMenu();
}

} // namespace Quillfen::Content
