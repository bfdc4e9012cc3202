/*
 * Follows the base death step with a routine that reports the kill one frame later.
 */
#include "enemies/WhiteSawGruntBody.h"

#include "enemies/IGruntGameManager.h"

namespace Quillfen {

void WhiteSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    StartRoutine(UnlockGun());
}

Engine::Routine WhiteSawGruntBody::UnlockGun() {
    co_await Engine::NextFrame{};
    // Looked up after the wait, not before.
    if (IGruntGameManager* manager = IGruntGameManager::Instance()) manager->OnWhiteGruntKilled();
}

} // namespace Quillfen
