#pragma once

namespace Engine {
class SceneObject;
}

namespace ObjectPooling {

// A pooled member. The pool never records whether a member is free: each
// member answers that from its own state.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The scene object that carries this member.
    virtual Engine::SceneObject* GetSpawnableObject() = 0;
    virtual bool IsAvailableForSpawn() = 0;
    // Back to the dormant state: right after the instance is made, and on a pool reset.
    virtual void OnInstantiated() = 0;
    // Brought to life by the user after it was handed out and configured.
    virtual void OnSpawn() = 0;
};

} // namespace ObjectPooling
