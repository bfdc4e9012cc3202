#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "spawning/ColourSawGruntSpawner.h"
#include "spawning/ISpawnManager.h"

namespace Quillfen {

class BaseSawGruntSpawner;

struct SpawnManagerSettings {
    // Spawners
    GreenSawSpawner* greenSpawner = nullptr;
    PurpleSawSpawner* purpleSpawner = nullptr;
    YellowSawSpawner* yellowSpawner = nullptr;
    BlueSawGruntSpawner* blueSpawner = nullptr;
    WhiteSawGruntSpawner* whiteSpawner = nullptr;
    RedSawGruntSpawner* redSpawner = nullptr;
};

// The one handle the game manager has on the six colour spawners: all on or
// all off, each colour's delay from the difficulty level, every grunt home.
class SpawnManager : public Engine::Component, public ISpawnManager {
public:
    explicit SpawnManager(const SpawnManagerSettings& settings = {});

    // Green, purple, blue, yellow, white, red.
    void SetCanSpawn(bool value) override;
    // A delay of 0 or below leaves that colour's delay as it was; every other
    // one restarts that colour's wait.
    void SetSpawnParams(const SpawnParameters& spawnParams) override;
    // Every grunt of every colour back to dormant.
    void Reset() override;

protected:
    void Awake() override;

private:
    // The spawners in the order they are switched on and off.
    BaseSawGruntSpawner* SpawnerAt(int index) const;

    Engine::Ref<GreenSawSpawner> _greenSpawner;
    Engine::Ref<PurpleSawSpawner> _purpleSpawner;
    Engine::Ref<YellowSawSpawner> _yellowSpawner;
    Engine::Ref<BlueSawGruntSpawner> _blueSpawner;
    Engine::Ref<WhiteSawGruntSpawner> _whiteSpawner;
    Engine::Ref<RedSawGruntSpawner> _redSpawner;
};

} // namespace Quillfen
