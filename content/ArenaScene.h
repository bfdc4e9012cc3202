#pragma once

#include "audio/EventAudioClip.h"
#include "core/PoolInfo.h"

#include <memory>
#include <vector>

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// The headless arena: the persistent services (pool registry, audio manager,
// time-scale control, pointer mapping), a camera, the walls, the player's
// craft and the two sticks that steer it.
// What the arena is built from: the tuning assets, loaded once at start-up.
struct ArenaAssets {
    std::vector<ObjectPooling::PoolInfo> pools;
    std::vector<std::shared_ptr<const General::Audio::EventAudioClip>> audioClips;
};

class ArenaScene {
public:
    static constexpr const char* NAME = "Arena";
    static constexpr float HALF_SIZE = 9.0f;

    static void Register(Engine::Runtime& world, ArenaAssets assets);
    static void Build(Engine::Runtime& world, const ArenaAssets& assets);

    // The craft of the active arena, or none.
    static Engine::SceneObject* FindCraft(Engine::Runtime& world);
};

} // namespace Quillfen::Content
