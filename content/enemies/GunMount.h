#pragma once

#include "platform/scene/Component.h"

namespace Engine {
class PhysicsBody;
}

namespace Quillfen::Content {

// Keeps the yellow grunt's gun mount, a body of its own that the gun's
// rotation turns every physics step, on the grunt's centre. Turning a body
// sets its angle about where the physics engine last had it, so a mount that
// only followed its parent by transform would stay behind where the grunt
// was spawned; this places it on its parent's centre every step.
class GunMount : public Engine::Component {
protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::PhysicsBody* _body = nullptr;
};

} // namespace Quillfen::Content
