#pragma once

#include "platform/events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Runtime;
struct Scene;

// A background scene load. Progress climbs to 0.9 and waits there until
// activation is allowed; the switch itself happens at the end of a frame,
// after which progress is 1 and the load is done.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes by name. A scene is built by code: a builder that creates its objects.
class SceneManager {
public:
    using Builder = std::function<void(Runtime&)>;

    explicit SceneManager(Runtime& world) : _world(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;

    // Replaces the active scene at the end of this frame. Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    // Builds the first scene of a run at once, before the first frame.
    void LoadFirstScene(const std::string& name);
    // Starts a background load; the operation stays valid until the next load starts.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool allowSceneActivation = true);

    // Raised after a scene has been built and its objects created.
    Event<const Scene&> SceneLoaded;

    // Runs at the end of every frame: advances a pending load.
    void EndOfFrame();

    const Builder* Find(const std::string& name) const;

private:
    Runtime& _world;
    std::map<std::string, Builder> _builders;
    std::string _pendingName;
    std::shared_ptr<AsyncOperation> _pending;
};

} // namespace Engine
