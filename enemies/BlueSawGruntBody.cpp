/*
 * Follows the base death step with a bullet time request to the game manager.
 */
#include "enemies/BlueSawGruntBody.h"

#include "enemies/BlueSawGruntInfo.h"
#include "enemies/IGruntGameManager.h"

namespace Quillfen {

void BlueSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    // Null for a record that isn't blue, which then starts nothing.
    const auto* info = dynamic_cast<const BlueSawGruntInfo*>(Info());
    if (!info) return;
    if (IGruntGameManager* manager = IGruntGameManager::Instance())
        manager->OnBlueGruntKilled(info->BulletTimeDuration);
}

} // namespace Quillfen
