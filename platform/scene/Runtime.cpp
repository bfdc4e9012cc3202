#include "platform/scene/Runtime.h"

#include "platform/log/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
Runtime* current = nullptr;

void DeleteTree(SceneObject* object) {
    for (Transform* child : object->GetTransform().Children()) DeleteTree(&child->Object());
    delete object;
}
} // namespace

Runtime::Runtime()
    : _physics(std::make_unique<PhysicsWorld>(*this)), _scenes(*this),
      _activeScene(std::make_unique<Scene>(Scene{"Untitled", {}})) {
    _pendingStarts.reserve(1024);
    _startsRunning.reserve(1024);
    _destroyedObjects.reserve(256);
    _destroyedComponents.reserve(256);
    FramePool::Reserve(64);
    MakeCurrent();
}

Runtime::~Runtime() {
    MakeCurrent();
    _tearingDown = true;
    for (Scene* scene : {_activeScene.get(), &_persistentScene}) {
        while (!scene->roots.empty()) { // including objects made by OnDestroy calls
            const std::vector<SceneObject*> roots = scene->roots;
            for (SceneObject* root : roots) Destroy(root);
        }
    }
    FreeDestroyed();
    _routines.StopAll();
    if (current == this) {
        current = nullptr;
        Time::Install(nullptr);
        RoutineScheduler::Install(nullptr);
    }
}

Runtime* Runtime::Current() { return current; }

void Runtime::MakeCurrent() {
    current = this;
    Time::Install(&_clock);
    RoutineScheduler::Install(&_routines);
}

// ---- objects ---------------------------------------------------------------

void Runtime::AddRoot(SceneObject& object, Scene& scene) {
    object._scene = &scene;
    scene.roots.push_back(&object);
}

void Runtime::RemoveRoot(SceneObject& object) {
    if (!object._scene) return;
    auto& roots = object._scene->roots;
    roots.erase(std::find(roots.begin(), roots.end(), &object));
    object._scene = nullptr;
}

SceneObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    if (parent && parent->Object().IsAlive()) {
        object->_transform._parent = parent;
        parent->_children.push_back(&object->_transform);
        object->_transform.ForgetMarkedBelowAbove();
        object->_activeInHierarchy = parent->Object()._activeInHierarchy;
    } else {
        AddRoot(*object, *_activeScene);
    }
    if (IsConstructing()) ListForBuild(*object, true);
    return object;
}

// One rule for when creation calls run: when the construction that made the
// object is over. AddComponent outside any build runs them at once; Instantiate
// runs them for its whole tree before it returns, even inside another build; a
// scene build runs them for everything it made when it ends. Each open scope
// keeps its own list, so a nested Instantiate does not wait for the outer build.
Runtime::ConstructionScope::ConstructionScope(Runtime& world) : _world(world) {
    if (static_cast<int>(_world._buildLists.size()) <= _world._constructionDepth) {
        _world._buildLists.emplace_back();
        _world._buildLists.back().reserve(64);
    }
    ++_world._constructionDepth;
}

void Runtime::ConstructionScope::Add(SceneObject* root) { _world.ListForBuild(*root, true); }

Runtime::ConstructionScope::~ConstructionScope() {
    const int level = _world._constructionDepth--;
    std::vector<SceneObject*> roots;
    roots.swap(_world._buildLists[static_cast<size_t>(level - 1)]);
    for (SceneObject* root : roots)
        if (root->_buildLevel == level) root->_buildLevel = 0;
    // Everything made or changed during the build, in the order it was met: a
    // tree's root comes before anything below it, so the calls run in tree order.
    for (SceneObject* root : roots)
        if (root->IsAlive()) _world.AwakenSubtree(*root);
    std::vector<SceneObject*>& list = _world._buildLists[static_cast<size_t>(level - 1)];
    if (list.capacity() < roots.capacity()) list.swap(roots);
    list.clear();
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    ConstructionScope scope(*this);
    SceneObject* root = CreateObject(objectTemplate.Name(), parent);
    scope.Add(root);
    objectTemplate.Build(*root);
    return root;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& objectTemplate, Vector2 position, float angle,
                                  Transform* parent) {
    ConstructionScope scope(*this);
    SceneObject* root = CreateObject(objectTemplate.Name(), parent);
    scope.Add(root);
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetAngle(angle);
    objectTemplate.Build(*root);
    return root;
}

void Runtime::StopRoutinesBelow(SceneObject& object) {
    for (const auto& component : object._components) _routines.StopAllOf(component.get());
    for (Transform* child : object._transform.Children()) StopRoutinesBelow(child->Object());
}

void Runtime::DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    Transform* parent = object->GetTransform().Parent();
    if (parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    if (object->_scene == &_persistentScene) return;
    RemoveRoot(*object);
    AddRoot(*object, _persistentScene);
}

// ---- creation calls and activation --------------------------------------------

void Runtime::ListForBuild(SceneObject& object, bool made) {
    // A new object waits only for its own construction; a change to an object
    // an enclosing build is still making waits for that build.
    for (const Transform* t = &object._transform; t; t = t->Parent()) {
        const int level = t->Object()._buildLevel;
        if (level == _constructionDepth || (!made && level != 0)) return;
    }
    object._buildLevel = static_cast<int8_t>(_constructionDepth);
    _buildLists[static_cast<size_t>(_constructionDepth - 1)].push_back(&object);
}

void Runtime::RefreshOrDefer(Component& c) {
    if (IsConstructing())
        ListForBuild(*c._object);
    else
        RefreshComponent(c);
}

void Runtime::RefreshComponent(Component& c) {
    if (c._destroyed) return;
    SceneObject& object = *c._object;
    if (object._activeInHierarchy && !c._awoken) {
        c._awoken = true;
        c.Awake();
        if (c._destroyed) return; // it destroyed itself (a duplicate singleton, say)
    }
    const bool wanted = object._activeInHierarchy && c._enabled && c._awoken;
    if (wanted == c._registered) return;
    c._registered = wanted;
    ListCalls(c);
    if (wanted) {
        if (!c._started) _pendingStarts.emplace_back(&c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Runtime::ListCalls(Component& c) {
    if (c._registered && !c._idle) {
        if (c._calls & CALL_UPDATE) _updates.Add(&c);
        if (c._calls & CALL_FIXED_UPDATE) _fixedUpdates.Add(&c);
        if (c._calls & CALL_LATE_UPDATE) _lateUpdates.Add(&c);
    } else {
        _updates.Remove(&c);
        _fixedUpdates.Remove(&c);
        _lateUpdates.Remove(&c);
    }
}

void Runtime::RefreshSubtree(SceneObject& object) {
    const Transform* parent = object._transform.Parent();
    const bool active =
        object.IsAlive() && object._activeSelf && (!parent || parent->Object()._activeInHierarchy);
    const bool was = object._activeInHierarchy;
    if (active == was) return;
    object._activeInHierarchy = active;
    if (!active)
        for (auto& c : object._components) _routines.StopAllOf(c.get());
    if (IsConstructing()) {
        ListForBuild(object); // its components are refreshed when the build is over
    } else {
        for (size_t i = 0; i < object._components.size() && object.IsAlive(); ++i)
            RefreshComponent(*object._components[i]);
    }
    const auto& children = object._transform.Children();
    for (size_t i = 0; i < children.size() && object.IsAlive(); ++i) RefreshSubtree(children[i]->Object());
}

void Runtime::AwakenSubtree(SceneObject& object) {
    // Inactive objects are visited too: one switched off during the build must
    // leave the call lists. Their creation calls wait for their first activation.
    for (size_t i = 0; i < object._components.size() && object.IsAlive(); ++i)
        RefreshComponent(*object._components[i]);
    const auto& children = object._transform.Children();
    for (size_t i = 0; i < children.size() && object.IsAlive(); ++i) AwakenSubtree(children[i]->Object());
}

void Runtime::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        _startsRunning.swap(_pendingStarts);
        for (const Ref<Component>& ref : _startsRunning) {
            Component* c = ref.Get();
            if (!c || c->_started || !c->_registered) continue;
            c->_started = true;
            c->Start();
        }
        _startsRunning.clear();
    }
}

// ---- destruction -------------------------------------------------------------

void Runtime::RetireComponent(Component& c) {
    if (c._destroyed) return;
    c._destroyed = true;
    _routines.StopAllOf(&c);
    if (c._registered) {
        c._registered = false;
        _updates.Remove(&c);
        _fixedUpdates.Remove(&c);
        _lateUpdates.Remove(&c);
        c.OnDisable();
    }
    if (c._awoken) c.OnDestroy();
    c.Invalidate();
}

void Runtime::DestroySubtree(SceneObject& object) {
    object._activeInHierarchy = false;
    object.Invalidate();
    for (size_t i = 0; i < object._components.size(); ++i) RetireComponent(*object._components[i]);
    const auto& children = object._transform.Children();
    for (size_t i = 0; i < children.size(); ++i) DestroySubtree(children[i]->Object());
}

void Runtime::Destroy(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    DestroySubtree(*object);
    Transform* parent = object->_transform._parent;
    if (parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object->_transform));
        object->_transform._parent = nullptr;
    } else {
        RemoveRoot(*object);
    }
    _destroyedObjects.push_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    RetireComponent(*component);
    _destroyedComponents.push_back(component);
}

void Runtime::FreeDestroyed() {
    for (Component* c : _destroyedComponents) {
        auto& list = c->_object->_components;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
    _destroyedComponents.clear();
    // Deleting can run destructors that destroy more; take the list first.
    while (!_destroyedObjects.empty()) {
        _freeing.swap(_destroyedObjects);
        for (SceneObject* object : _freeing) DeleteTree(object);
        _freeing.clear();
    }
}

// ---- scenes ------------------------------------------------------------------

void Runtime::ReplaceActiveScene(const std::string& name) {
    // Destroying can make objects (an effect left behind in OnDestroy); they
    // belong to the scene being left and go with it.
    while (!_activeScene->roots.empty()) {
        const std::vector<SceneObject*> oldRoots = _activeScene->roots;
        for (SceneObject* root : oldRoots) Destroy(root);
    }
    FreeDestroyed();
    _activeScene = std::make_unique<Scene>(Scene{name, {}});
    const SceneManager::Builder* builder = _scenes.Find(name);
    ConstructionScope scope(*this); // lists every object the builder makes, in order
    if (builder) (*builder)(*this);
}

// ---- the frame -----------------------------------------------------------------

float Runtime::PhysicsInterpolation() const {
    return _clock.fixedDeltaTime > 0.0f ? static_cast<float>(_physicsAccumulator / _clock.fixedDeltaTime)
                                        : 0.0f;
}

void Runtime::RunPhysicsSteps() {
    _physicsAccumulator += _clock.deltaTime;
    while (_physicsAccumulator >= _clock.fixedDeltaTime) {
        const float step = _clock.fixedDeltaTime;
        _physicsAccumulator -= step;
        _clock.fixedTime += step;
        RunPendingStarts(); // also for components made during the previous step
        _clock.inFixedStep = true;
        _fixedUpdates.ForEach([](Component& c) {
            if (c._started) c.FixedUpdate();
        });
        _physics->Step(step);
        _physics->DispatchContacts();
        _clock.inFixedStep = false;
        ++_physicsSteps;
    }
}

void Runtime::Frame(float unscaledDelta) {
    MakeCurrent();
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = unscaledDelta;
    _clock.unscaledTime += unscaledDelta;
    _clock.deltaTime = std::min(unscaledDelta, _clock.maximumDeltaTime) * _clock.timeScale;
    _clock.time += _clock.deltaTime;

    if (_inputSource) _inputSource->Poll(_input, unscaledDelta);
    RunPhysicsSteps();
    RunPendingStarts();
    // A component enabled during a pass joins its list at once but is first
    // called by the next pass of that kind, and only once its Start has run.
    _updates.ForEach([](Component& c) {
        if (c._started) c.Update();
    });
    _routines.Tick();
    _lateUpdates.ForEach([](Component& c) {
        if (c._started) c.LateUpdate();
    });
    _physics->Interpolate(PhysicsInterpolation());
    FreeDestroyed();
    _scenes.EndOfFrame();
    FreeDestroyed();
    FrameEnded.Raise(unscaledDelta);
}

} // namespace Engine
