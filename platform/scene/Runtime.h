#pragma once

#include "platform/events/Event.h"
#include "platform/host/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/CallList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Component;
class Transform;
class ObjectTemplate;

// One running world: its objects and scenes, clocks, routines, physics and input.
//
// A frame runs: input poll -> physics steps (each: physics-step calls, one
// physics step, contact dispatch) -> frame calls -> routines -> late calls ->
// interpolation of rendered poses -> freeing of destroyed objects -> scene switch.
// Only one runtime is current at a time (the one made last, or the one whose
// frame is running); `Time` and routine handles read the current one.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    void MakeCurrent();

    // A new empty object under `parent`, or a root of the active scene.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Vector2 position, float angle,
                             Transform* parent = nullptr);

    // Destroys at once as far as the game can tell: the object stops being called,
    // leaves the hierarchy and every handle to it reads none. Its memory is freed at
    // the end of the frame, so a component may destroy its own object.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Ends every routine of the components on `object` and below it.
    void StopRoutinesBelow(SceneObject& object);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // Builds several objects and only then runs their creation calls (scene and template builds).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        void Add(SceneObject* root);

    private:
        Runtime& _world;
    };
    bool IsConstructing() const { return _constructionDepth > 0; }

    void Frame(float unscaledDelta);

    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    PhysicsWorld& Physics() { return *_physics; }
    SceneManager& Scenes() { return _scenes; }
    InputState& Input() { return _input; }
    // The window the world is shown in (the host updates it before each frame).
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    void SetInputSource(InputSource* source) { _inputSource = source; }
    // Whether the frame about to run will be drawn (the host says so before each
    // frame): what only shows on screen need not be kept up while nothing is.
    bool IsDrawn() const { return _drawn; }
    void SetDrawn(bool drawn) { _drawn = drawn; }

    // Raised at the very end of every frame with its real duration (engine
    // services that follow real time, such as the headless audio device, listen).
    Event<float> FrameEnded;

    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return _persistentScene; }
    // Fraction of a physics step that has elapsed since the last one, for interpolation.
    float PhysicsInterpolation() const;
    uint64_t PhysicsStepCount() const { return _physicsSteps; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    void RefreshComponent(Component& component);
    // Puts an enabled component on the call lists of the calls it has, or off them while it is idle.
    void ListCalls(Component& component);
    // Refreshes at once, or inside a construction scope when the scope ends.
    void RefreshOrDefer(Component& component);
    void ListForBuild(SceneObject& object, bool made = false);
    void RefreshSubtree(SceneObject& object);
    void AwakenSubtree(SceneObject& object);
    void DestroySubtree(SceneObject& object);
    void RetireComponent(Component& component);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void FreeDestroyed();
    void ReplaceActiveScene(const std::string& name);
    void AddRoot(SceneObject& object, Scene& scene);
    void RemoveRoot(SceneObject& object);

    Clock _clock;
    RoutineScheduler _routines;
    std::unique_ptr<PhysicsWorld> _physics;
    SceneManager _scenes;
    InputState _input;
    Screen _screen;
    InputSource* _inputSource = nullptr;
    bool _drawn = true;

    Scene _persistentScene{"DontDestroyOnLoad", {}};
    std::unique_ptr<Scene> _activeScene;

    CallList _updates{0};
    CallList _fixedUpdates{1};
    CallList _lateUpdates{2};
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Component>> _startsRunning;
    std::vector<std::vector<SceneObject*>> _buildLists; // one per open construction scope
    std::vector<SceneObject*> _destroyedObjects;
    std::vector<SceneObject*> _freeing;
    std::vector<Component*> _destroyedComponents;

    double _physicsAccumulator = 0.0;
    uint64_t _physicsSteps = 0;
    int _constructionDepth = 0;
    bool _tearingDown = false;
};

} // namespace Engine
