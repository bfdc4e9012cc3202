/*
 * Keeps an object's active flag, components and place in the tree. SetActive, Attach and Reparent
 * first bring the local state up to date and then call the runtime, because a refresh outside a
 * build can run component code at once.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Runtime.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(Runtime& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

Scene* SceneObject::OwningScene() const {
    const Transform* root = &_transform;
    while (root->Parent()) root = root->Parent();
    // Only a root carries a scene pointer, and destroying the root clears it, so this can be null.
    return root->Object()._scene;
}

void SceneObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    const Transform* parent = _transform.Parent();
    const bool inHierarchy = active && (!parent || parent->Object()._activeInHierarchy);
    // Switching on a child of an inactive parent stores just the flag; RefreshSubtree reads it
    // when the parent is activated.
    if (inHierarchy == _activeInHierarchy) return;
    _world.RefreshSubtree(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint8_t calls) {
    Component& c = *component;
    c._object = this;
    c._calls = calls;
    _components.push_back(std::move(component));
    _world.RefreshOrDefer(c);
}

void SceneObject::Reparent(Transform* parent) {
    Transform* old = _transform._parent;
    if (old) {
        auto& siblings = old->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &_transform));
    } else {
        _world.RemoveRoot(*this);
    }
    _transform._parent = parent;
    if (parent) {
        parent->_children.push_back(&_transform);
        _transform.ForgetMarkedBelowAbove();
    } else {
        // A detached object stays in its old parent's scene, so one below a persistent root
        // remains persistent instead of joining the active scene.
        Scene* scene = old ? old->Object().OwningScene() : nullptr;
        _world.AddRoot(*this, scene ? *scene : _world.ActiveScene());
    }
    const bool inHierarchy = _activeSelf && (!parent || parent->Object()._activeInHierarchy);
    if (inHierarchy != _activeInHierarchy)
        _world.RefreshSubtree(*this);
    else if (_world.IsConstructing())
        _world.ListForBuild(*this); // moved out of a tree still being built
}

} // namespace Engine
