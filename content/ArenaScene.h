#pragma once

#include "core/PoolInfo.h"

#include <vector>

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// The headless arena: the persistent services (pool registry, time-scale
// control, pointer mapping), a camera, the walls, the player's craft and the
// two sticks that steer it.
class ArenaScene {
public:
    static constexpr const char* NAME = "Arena";
    static constexpr float HALF_SIZE = 9.0f;

    // Registers the scene with the world; `pools` are the pool descriptions to build.
    static void Register(Engine::Runtime& world, std::vector<ObjectPooling::PoolInfo> pools);
    static void Build(Engine::Runtime& world, const std::vector<ObjectPooling::PoolInfo>& pools);

    // The craft of the active arena, or none.
    static Engine::SceneObject* FindCraft(Engine::Runtime& world);
};

} // namespace Quillfen::Content
