/*
 * Passes the blue record's bullet time to the game manager after the shared death step; any other
 * record ends there.
 */
#include "enemies/BlueSawGruntBody.h"

#include "enemies/BlueSawGruntInfo.h"
#include "game/GameManager.h"

namespace Quillfen {

void BlueSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    const auto* info = dynamic_cast<const BlueSawGruntInfo*>(Info());
    if (!info) return;
    if (GameManager* manager = GameManager::Instance()) manager->OnBlueGruntKilled(info->BulletTimeDuration);
}

} // namespace Quillfen
