#include "screens/SceneLoader.h"

#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace General::SceneManagement {

Engine::Ref<SceneLoader> SceneLoader::_instance;

void SceneLoader::Awake() { Engine::ClaimPersistentInstance(_instance, *this); }

void SceneLoader::Start() {
    World().Scenes().SceneLoaded.Subscribe([this](const Engine::Scene& scene) { OnSceneLoaded(scene); },
                                           this);
    _listening = true;
}

void SceneLoader::OnDestroy() {
    if (_listening) World().Scenes().SceneLoaded.UnsubscribeAll(this);
    _listening = false;
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName) {
    if (_isLoading) return;
    StartRoutine(LoadSceneRoutine(sceneName));
}

Engine::Routine SceneLoader::LoadSceneRoutine(std::string sceneName) {
    _isLoading = true;
    OnSceneLoadStart.Raise();
    co_await Engine::WaitSeconds(_fadeDelay);

    const std::shared_ptr<Engine::AsyncOperation> operation =
        World().Scenes().LoadSceneAsync(sceneName, false);
    if (operation->isDone) {
        // A scene nobody registered: the engine has said so, and no scene-loaded
        // notification will come to end the switch, so end it here or the loader
        // would refuse every later request.
        _isLoading = false;
        co_return;
    }
    _operation = operation;
    // The scene-loaded hook lets go of the operation; a load started by someone
    // else replaces ours, and then the hook ends this wait too.
    while (_operation == operation && !operation->isDone) {
        if (operation->progress >= 0.9f) {
            operation->allowSceneActivation = true;
            co_await Engine::WaitSeconds(_fadeDelay);
        } else {
            co_await Engine::NextFrame{};
        }
    }
}

void SceneLoader::OnSceneLoaded(const Engine::Scene&) {
    _operation.reset();
    OnSceneLoadEnd.Raise();
    _isLoading = false;
}

} // namespace General::SceneManagement
