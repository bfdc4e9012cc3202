#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class Transform;
}

// An empty parent kept across scene loads for objects cut loose from their
// owners (a spike broken off a grunt), so they move on their own until reset.
class AbandonedObjectsHolder : public Engine::Component {
public:
    static AbandonedObjectsHolder* Instance() { return _instance.Get(); }

    Engine::Transform& Transform() const { return GetTransform(); }

protected:
    void Awake() override;

private:
    static Engine::Ref<AbandonedObjectsHolder> _instance;
};
