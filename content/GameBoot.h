#pragma once

#include "content/GameAssets.h"
#include "platform/host/GameLoop.h"
#include "procedural/sprites/GameSprites.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AudioSystem;
class DeviceInput;
class Host;
class InputSource;
class Runtime;
} // namespace Engine

namespace Quillfen::Content {

struct BootOptions {
    uint64_t seed = 1;
    bool mute = false;
    // The scene to start in; none to start none (tests that build their own).
    std::string firstScene = "Game";
    // Every game starts with the craft's guns unlocked up to this level (to look
    // at them); such games are practice, and their results are not saved.
    int gunLevel = 0;
    // A headless game plays no music, since nobody hears it; one that is
    // listened to all the same (the tests of the whole mix) plays it.
    bool listenedToHeadless = false;
    // Called with the world once it is ready and before the first scene
    // loads, for what counts the run from its first scene on.
    std::function<void(Engine::Runtime&)> watchRun = nullptr;
};

// One start-up for the game, its tests and its benches. In this order: the
// object templates, the tuning assets (a broken one throws Engine::AssetError
// naming the file and the field), the sprites, the world and its sound, then
// the run-long services, in the order they depend on each other (the pool
// registry before the audio manager, which takes its whole pool of outputs;
// the post-processing volume and its animator; the scene loader and the
// holder of objects cut loose), and the two scenes.
class GameBoot {
public:
    GameBoot(Engine::Host& host, const BootOptions& options);
    ~GameBoot();
    // Makes what every boot of the process shares, once: the sound effects
    // (on the sound library's worker), the sprites and the glyphs. A boot does
    // it itself; a window may have it done on another thread while the window
    // and its context come up, before the boot, which then waits for it.
    static void MakeSharedLooksAndSounds();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    Engine::Runtime& World() { return *_world; }
    Engine::GameLoop& Loop() { return *_loop; }
    const GameSprites& Sprites() const { return _sprites; }
    // Who plays: the devices, the bot or a script. Not owned.
    void SetInputSource(Engine::InputSource* source);
    // The player's devices follow the settings (the sides of the touch
    // sticks), and a finger on a button is the button's, not a stick's.
    // None detaches them; devices that outlive the boot must be detached first.
    void AttachDevices(Engine::DeviceInput* devices);
    bool Tick(float realDelta) { return _loop->Tick(realDelta); }

private:
    void CreateServices(const std::string& assetFolder, bool heard);
    void StartGamesAtGunLevel(int level);
    void KeepTheAccentToTheMenu();

    const GameSprites& _sprites;
    GameAssets _assets;
    std::unique_ptr<Engine::Runtime> _world;
    // After the world, so it goes first: outputs must not outlive their mixer's world.
    std::unique_ptr<Engine::AudioSystem> _audio;
    std::unique_ptr<Engine::GameLoop> _loop;
    Engine::DeviceInput* _devices = nullptr;
};

} // namespace Quillfen::Content
