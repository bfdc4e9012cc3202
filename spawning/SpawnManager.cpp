/*
 * Passes the game manager's orders on to the six colour spawners. Awake reports each one that is
 * not set, and the later calls skip it, so a missing colour does not stop the rest. Awake and
 * SetCanSpawn walk the spawners by index through SpawnerAt, while delays and resets name each
 * spawner directly.
 */
#include "spawning/SpawnManager.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "spawning/ColourSawGruntSpawner.h"

namespace Quillfen {

namespace {

void SetDelay(BaseSawGruntSpawner* spawner, float seconds) {
    if (spawner) spawner->SetSpawnDelay(seconds);
}

void ResetSpawner(BaseSawGruntSpawner* spawner) {
    if (spawner) spawner->Reset();
}

} // namespace

SpawnManager::SpawnManager(const SpawnManagerSettings& settings)
    : _greenSpawner(settings.greenSpawner), _purpleSpawner(settings.purpleSpawner),
      _yellowSpawner(settings.yellowSpawner), _blueSpawner(settings.blueSpawner),
      _whiteSpawner(settings.whiteSpawner), _redSpawner(settings.redSpawner) {}

void SpawnManager::Awake() {
    // Must keep SpawnerAt's order, or the error blames the wrong colour: index 2 is blue in both,
    // though the constructor lists yellow third.
    const char* names[] = {"green", "purple", "blue", "yellow", "white", "red"};
    for (int i = 0; i < 6; ++i)
        if (!SpawnerAt(i))
            Engine::Log::Error(Object().Name() + ": the " + names[i] +
                               " spawner is not set; that colour never spawns.");
}

BaseSawGruntSpawner* SpawnManager::SpawnerAt(int index) const {
    switch (index) {
    case 0: return _greenSpawner.Get();
    case 1: return _purpleSpawner.Get();
    case 2: return _blueSpawner.Get();
    case 3: return _yellowSpawner.Get();
    case 4: return _whiteSpawner.Get();
    case 5: return _redSpawner.Get();
    // Null here reads the same as an unset spawner, so a loop running past 5 would skip silently
    // in SetCanSpawn.
    default: return nullptr;
    }
}

void SpawnManager::SetCanSpawn(bool value) {
    for (int i = 0; i < 6; ++i)
        if (BaseSawGruntSpawner* spawner = SpawnerAt(i)) spawner->SetCanSpawn(value);
}

// Values pass through unchecked; a field left at its default sends 0, which keeps that colour's
// current delay.
void SpawnManager::SetSpawnParams(const SpawnParameters& spawnParams) {
    SetDelay(_greenSpawner.Get(), spawnParams.GreenDelay);
    SetDelay(_yellowSpawner.Get(), spawnParams.YellowDelay);
    SetDelay(_blueSpawner.Get(), spawnParams.BlueDelay);
    SetDelay(_purpleSpawner.Get(), spawnParams.PurpleDelay);
    SetDelay(_whiteSpawner.Get(), spawnParams.WhiteDelay);
    SetDelay(_redSpawner.Get(), spawnParams.RedDelay);
}

void SpawnManager::Reset() {
    ResetSpawner(_greenSpawner.Get());
    ResetSpawner(_purpleSpawner.Get());
    ResetSpawner(_yellowSpawner.Get());
    ResetSpawner(_blueSpawner.Get());
    ResetSpawner(_whiteSpawner.Get());
    ResetSpawner(_redSpawner.Get());
}

} // namespace Quillfen
