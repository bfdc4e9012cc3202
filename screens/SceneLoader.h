#pragma once

#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
struct AsyncOperation;
struct Scene;
} // namespace Engine

namespace General::SceneManagement {

// The one scene loader of the run, kept across scene loads. A switch loads the
// next scene in the background with activation held back, lets it activate once
// it is ready, and announces its start and end. While a switch is in progress
// further requests are ignored, so a double tap loads the scene once.
class SceneLoader : public Engine::Component {
public:
    static SceneLoader* Instance() { return _instance.Get(); }

    void LoadSceneAsync(const std::string& sceneName);

    bool IsLoading() const { return _isLoading; }

    Engine::Event<> OnSceneLoadStart;
    Engine::Event<> OnSceneLoadEnd;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadSceneRoutine(std::string sceneName);
    void OnSceneLoaded(const Engine::Scene& scene);

    static Engine::Ref<SceneLoader> _instance;

    // Pause before starting a load and after allowing activation: 0 lasts until the next frame.
    const float _fadeDelay = 0.0f;
    bool _isLoading = false;
    bool _listening = false;
    // The load this loader is waiting on; none once a scene has been loaded.
    std::shared_ptr<Engine::AsyncOperation> _operation;
};

} // namespace General::SceneManagement
