/*
 * After the shared death step, starts a routine that waits one frame and then reports the kill to
 * the game manager.
 */
#include "enemies/WhiteSawGruntBody.h"

#include "game/GameManager.h"

namespace Quillfen {

void WhiteSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    StartRoutine(UnlockGun());
}

Engine::Routine WhiteSawGruntBody::UnlockGun() {
    co_await Engine::NextFrame{};
    if (GameManager* manager = GameManager::Instance()) manager->OnWhiteGruntKilled();
}

} // namespace Quillfen
