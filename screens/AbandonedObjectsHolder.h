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

    // Every part that may be cut loose counts itself in when it is made (with its pool, at load
    // time) and out when it is destroyed. The holder keeps room for all of them at once, so that
    // parts breaking in play never grow its list of children.
    static void CountPartIn();
    static void CountPartOut();

protected:
    void Awake() override;

private:
    static void MakeRoom();

    static Engine::Ref<AbandonedObjectsHolder> _instance;
    static int _partCount;
};
