/*
 * Builds the grunt side of a game scene in one pass of Build. SettingsFor turns a colour into
 * spawner settings, AddSpawner makes the object that carries them, and the six spawner pointers
 * are then used twice: to dress the pooled grunts and to set up the spawn manager. The dressing
 * needs both the spawners and the pool registry, so the registry must already exist when Build
 * runs.
 */
#include "content/spawning/GruntSpawners.h"

#include "content/enemies/GruntSoundBank.h"
#include "content/spawning/GruntProfiles.h"
#include "core/ObjectPool.h"
#include "enemies/BaseSawGrunt.h"
#include "enemies/BaseSawGruntBody.h"
#include "game/GameManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "spawning/ColourSawGruntSpawner.h"
#include "spawning/SpawnManager.h"

#include <array>
#include <vector>

namespace Quillfen::Content {

namespace {

// Each colour's own delay, kept whenever a difficulty level gives it none.
float OwnDelay(GruntColour colour) {
    switch (colour) {
    case GruntColour::Green: return 3.0f;
    case GruntColour::Purple: return 8.0f;
    case GruntColour::Yellow: return 30.0f;
    case GruntColour::Blue: return 30.0f;
    case GruntColour::White: return 15.0f;
    case GruntColour::Red: return 25.0f;
    }
    // Reached only by a value outside the six colours above.
    return 10.0f;
}

Quillfen::BaseTransformBoundSawGruntSpawnerSettings SettingsFor(GruntColour colour, Engine::Transform& centre,
                                                                Engine::Transform* player) {
    Quillfen::BaseTransformBoundSawGruntSpawnerSettings settings;
    settings.spawner.spawnCenter = &centre;
    settings.spawner.target = player;
    settings.spawner.spawnDelay = OwnDelay(colour);
    settings.spawner.spawnRadius = GruntSpawners::SPAWN_RADIUS;
    // A missing profile does not stop the build: the spawner is still made, with an empty profile
    // list, and the log names the colour.
    if (const BaseSawGruntProfile* profile = GruntProfiles::Of(colour))
        settings.spawner.gruntProfiles.push_back(profile);
    else
        Engine::Log::Error(std::string("No grunt profile for ") + GruntKinds::Of(colour).templateName +
                           "; its spawner sends none.");
    settings.maxAllowedDistanceFromTransform = GruntSpawners::LEASH;
    return settings;
}

template <typename Spawner>
Spawner* AddSpawner(Engine::Runtime& world, Engine::Transform& parent, GruntColour colour,
                    Engine::Transform& centre, Engine::Transform* player) {
    Engine::SceneObject* object =
        world.CreateObject(std::string(GruntKinds::Of(colour).templateName) + "Spawner", &parent);
    return object->AddComponent<Spawner>(SettingsFor(colour, centre, player));
}

void AddSoundBank(Engine::Runtime& world) {
    Engine::SceneObject* bank = world.CreateObject("GruntSounds");
    // The outputs go on before the bank, so they are already on the object when GruntSoundBank
    // joins it.
    for (int i = 0; i < GruntSpawners::SOUND_VOICES; ++i) bank->AddComponent<Engine::AudioOutput>();
    bank->AddComponent<GruntSoundBank>();
}

// A grunt makes its death effects from its first record, so every pooled grunt
// that has never been sent out is dressed once now, asleep, from its colour's
// spawner: the first spawns in play then take nothing from the heap.
void DressNewGrunts(const std::array<Quillfen::BaseSawGruntSpawner*, GruntKinds::COUNT>& spawners) {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    // Without a pool registry there is nothing to dress, and Build carries on.
    if (!pools) return;
    std::vector<Quillfen::BaseSawGrunt*> grunts;
    pools->Object().GetComponentsInChildren(grunts, true);
    for (Quillfen::BaseSawGrunt* grunt : grunts) {
        auto* body = dynamic_cast<Quillfen::BaseSawGruntBody*>(grunt->Body());
        // Skips a grunt whose body is of another type, one that already has its record (the pools
        // survive scene loads, so a later scene meets grunts dressed earlier), and one that is
        // alive.
        if (!body || body->Info() || body->IsAlive()) continue;
        for (const GruntKind& kind : GruntKinds::All()) {
            // The object's name is the only link from a pooled grunt to its colour; one whose name
            // differs from the template name stays undressed.
            if (grunt->Object().Name() != kind.templateName) continue;
            const Quillfen::BaseSawGruntProfile* profile = nullptr;
            // The array is indexed by the colour's numeric value, so the list Build passes must
            // follow the order of GruntColour. `profile` only fills the parameter and is not read
            // here.
            grunt->SetInfo(spawners[static_cast<size_t>(kind.colour)]->GetSawGruntVariant(profile));
            // Must follow SetInfo, since it passes on the record read back from the grunt.
            body->ApplyInfoParameters(grunt->Info());
        }
    }
}

} // namespace

Quillfen::SpawnManager* GruntSpawners::Build(Engine::Runtime& world, Quillfen::GameManager* manager,
                                             Engine::Transform* player) {
    Engine::Transform& centre = world.CreateObject("SpawnCenter")->GetTransform();
    Engine::Transform& spawners = world.CreateObject("Spawners")->GetTransform();
    using C = GruntColour;
    Quillfen::SpawnManagerSettings settings{
        .greenSpawner = AddSpawner<Quillfen::GreenSawSpawner>(world, spawners, C::Green, centre, player),
        .purpleSpawner = AddSpawner<Quillfen::PurpleSawSpawner>(world, spawners, C::Purple, centre, player),
        .yellowSpawner = AddSpawner<Quillfen::YellowSawSpawner>(world, spawners, C::Yellow, centre, player),
        .blueSpawner = AddSpawner<Quillfen::BlueSawGruntSpawner>(world, spawners, C::Blue, centre, player),
        .whiteSpawner = AddSpawner<Quillfen::WhiteSawGruntSpawner>(world, spawners, C::White, centre, player),
        .redSpawner = AddSpawner<Quillfen::RedSawGruntSpawner>(world, spawners, C::Red, centre, player),
    };
    // Runs before the spawn manager exists, so the grunts are dressed before it can ask for any.
    DressNewGrunts({settings.greenSpawner, settings.purpleSpawner, settings.yellowSpawner,
                    settings.blueSpawner, settings.whiteSpawner, settings.redSpawner});
    auto* spawnManager = world.CreateObject("SpawnManager")->AddComponent<Quillfen::SpawnManager>(settings);
    // With no game manager the spawn manager is still made and returned, and the caller has to
    // drive it.
    if (manager) manager->SetSpawnManager(spawnManager);
    AddSoundBank(world);
    return spawnManager;
}

} // namespace Quillfen::Content
