/*
 * Finds its object's physics body on waking, then sets it to the parent's position every physics
 * step, if both exist.
 */
#include "content/enemies/GunMount.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

void GunMount::Awake() { _body = GetComponent<Engine::PhysicsBody>(); }

void GunMount::FixedUpdate() {
    const Engine::Transform* parent = GetTransform().Parent();
    if (_body && parent) _body->SetPosition(parent->Position());
}

} // namespace Quillfen::Content
