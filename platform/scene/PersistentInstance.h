#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace Engine {

// The services that live for the whole run (pools, audio, time scale, pointer
// mapping, scene loading, post-processing, accent colour) are components that
// claim the one instance when created and keep their object across scene loads.
// A copy met in a later scene destroys its own object at once and returns false,
// so its Awake stops there.
template <typename T> bool ClaimPersistentInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        self.World().Destroy(&self.Object());
        return false;
    }
    instance = &self;
    self.World().DontDestroyOnLoad(&self.Object());
    return true;
}

} // namespace Engine
