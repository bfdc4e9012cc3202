#pragma once

#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>

namespace Engine {

class SceneObject;
class Transform;
class Runtime;
class Collider;

// What a component hears about a physics contact: the other party's collider and
// layer, the receiving party's own collider, and where they touched. The normal
// points from the other party toward the receiving one (the way a bounce pushes
// it); for triggers, which have no contact points, point and normal come from
// the centres of the two shapes' bounds.
struct Contact {
    Collider* other = nullptr;
    int otherLayer = 0;
    Collider* ownCollider = nullptr;
    Vector2 point{};
    Vector2 normal{};
};

// Which per-object calls a component overrides. Only those calls put it on the
// runtime's call lists, so idle components cost nothing per frame.
enum ComponentCall : uint8_t {
    CALL_UPDATE = 1 << 0,
    CALL_FIXED_UPDATE = 1 << 1,
    CALL_LATE_UPDATE = 1 << 2,
};

// A subsystem's mark on its own components (the UI marks its behaviours), so
// that it can pick them out of an object's components without a type cast.
enum class ComponentFamily : uint8_t {
    Other,
    Ui,
};

// Behaviour attached to a scene object. The runtime calls, in this order of a
// component's life: Awake (when its object is first active), OnEnable, Start
// (before its first frame), then Update / FixedUpdate / LateUpdate while active
// and enabled, OnDisable, and OnDestroy.
class Component : public EngineObject {
public:
    ~Component() override;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Runtime& World() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _registered; }
    ComponentFamily Family() const { return _family; }

    bool IsIdle() const { return _idle; }

    template <typename T> T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first
    // wait, then resumes once per frame after the frame updates. It ends when it
    // returns, when stopped, or when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}

protected:
    Component() = default;
    explicit Component(ComponentFamily family) : _family(family) {}

    // An idle component has nothing to do for now: it stays enabled but is left
    // out of the frame, physics-step and late calls until it is no longer idle,
    // when it rejoins them behind the components already there.
    void SetIdle(bool idle);

private:
    friend class SceneObject;
    friend class Runtime;
    friend class CallList;
    friend class RoutineScheduler;

    SceneObject* _object = nullptr;
    uint8_t _calls = 0;
    ComponentFamily _family = ComponentFamily::Other;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _registered = false; // OnEnable called and OnDisable not yet
    bool _destroyed = false;
    bool _idle = false;
    int _callIndex[3] = {-1, -1, -1};
    int _routineCount = 0;
};

} // namespace Engine
