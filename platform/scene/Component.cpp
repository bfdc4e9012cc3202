/*
 * Passes a component's requests on to its world, which holds the call lists and the routines,
 * after dropping those that would change nothing or come too late.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

Runtime& Component::World() const { return _object->World(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    World().RefreshOrDefer(*this);
}

void Component::SetIdle(bool idle) {
    if (_idle == idle) return;
    _idle = idle;
    // While the component is not registered only the flag changes, and the call lists are left
    // alone.
    if (_registered) World().ListCalls(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_object->ActiveInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '" + _object->Name() + "' is inactive.");
        // The default handle names slot 0 and so reads as finished. `routine` still owns its frame
        // and destroys it, without even the first step having run.
        return {};
    }
    return World().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World().Routines().Stop(handle); }

void Component::StopAllRoutines() { World().Routines().StopAllOf(this); }

} // namespace Engine
