#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Runtime;
struct Scene;

// A node of the scene: a name, a layer, an active flag, a transform and the
// components that give it behaviour. Made by the runtime (CreateObject,
// Instantiate); destroyed with Runtime::Destroy.
class SceneObject final : public EngineObject {
public:
    SceneObject(Runtime& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Runtime& World() const { return _world; }
    Scene* OwningScene() const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args);

    // The first live component of type T on this object.
    template <typename T> T* GetComponent() const;
    // The first on this object or below it, depth first in child order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    bool IsDestroyed() const { return !IsAlive(); }

private:
    friend class Runtime;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, uint8_t calls);
    void Reparent(Transform* parent);
    template <typename T> T* FindInChildren(bool includeInactive) const;
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Runtime& _world;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr; // for roots: the scene that lists this object
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int8_t _buildLevel = 0; // the construction scope it waits for, 0 for none
};

// Which per-object calls T overrides, found at compile time. A call that T (or
// a base below Component) declares has a member pointer of another class type.
// A call we cannot name from here was redeclared protected or private below
// Component, whose own is public: only an override does that.
template <typename T> constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr uint8_t OverriddenCalls() {
    uint8_t calls = 0;
    if constexpr (OverridesUpdate<T>()) calls |= CALL_UPDATE;
    if constexpr (OverridesFixedUpdate<T>()) calls |= CALL_FIXED_UPDATE;
    if constexpr (OverridesLateUpdate<T>()) calls |= CALL_LATE_UPDATE;
    return calls;
}

template <typename T, typename... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), OverriddenCalls<T>());
    return raw;
}

template <typename T> T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (c->IsAlive())
            if (T* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <typename T> T* SceneObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform.Children())
        if (T* found = child->Object().FindInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T> void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (c->IsAlive())
            if (T* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    for (const Transform* child : _transform.Children())
        child->Object().CollectInChildren(out, includeInactive);
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* found = t->Object().GetComponent<T>()) return found;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return _object->GetComponent<T>(); }

} // namespace Engine
