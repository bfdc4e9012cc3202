#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"

#include <algorithm>

namespace Engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const { return _builders.count(name) > 0; }

const SceneManager::Builder* SceneManager::Find(const std::string& name) const {
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name) { LoadSceneAsync(name, true); }

void SceneManager::LoadFirstScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        return;
    }
    _world.ReplaceActiveScene(name);
    SceneLoaded.Raise(_world.ActiveScene());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             bool allowSceneActivation) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->allowSceneActivation = allowSceneActivation;
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        operation->isDone = true;
        return operation;
    }
    // A newer request replaces one still pending; the old operation never completes.
    _pendingName = name;
    _pending = operation;
    return operation;
}

void SceneManager::EndOfFrame() {
    if (!_pending) return;
    // Building a scene is quick, so "loading" is done by the first end of frame;
    // activation waits for permission, as it would after a long load.
    _pending->progress = std::max(_pending->progress, 0.9f);
    if (!_pending->allowSceneActivation) return;
    auto operation = std::move(_pending);
    const std::string name = std::move(_pendingName);
    _pending.reset();
    _world.ReplaceActiveScene(name);
    operation->progress = 1.0f;
    operation->isDone = true;
    SceneLoaded.Raise(_world.ActiveScene());
}

} // namespace Engine
