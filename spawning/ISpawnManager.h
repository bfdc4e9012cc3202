#pragma once

#include "spawning/SpawnParameters.h"

namespace Quillfen {

// What the game manager asks of the spawn manager: switch all spawners on or
// off, hand them the delays of a difficulty level, send every grunt home.
class ISpawnManager {
public:
    virtual ~ISpawnManager() = default;

    virtual void SetCanSpawn(bool value) = 0;
    virtual void SetSpawnParams(const SpawnParameters& spawnParams) = 0;
    virtual void Reset() = 0;
};

} // namespace Quillfen
