/*
 * Brings a craft's shooter up to a chosen unlock level within one update.
 */
#include "content/player/StartingGunLevel.h"

#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"

namespace Quillfen::Content {

void StartingGunLevel::Update() {
    // Switched off before the lookup, so it runs once even without a shooter.
    SetEnabled(false);
    CharacterShooter* shooter = GetComponent<CharacterShooter>();
    if (!shooter) return;
    while (shooter->CurrentlyUnlockedLevel() < _level && !shooter->AtMaxUnlockLevel()) shooter->OnUnlockGun();
}

} // namespace Quillfen::Content
