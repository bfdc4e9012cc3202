/*
 * Leaves the layout group in place for the first frame, then destroys the group and, last, this
 * component itself.
 */
#include "screens/LayoutGroupDisabler.h"

#include "platform/scene/Runtime.h"
#include "platform/ui/LayoutGroup.h"

namespace General::UI {

void LayoutGroupDisabler::Start() { StartRoutine(DisableAfterFirstFrame()); }

Engine::Routine LayoutGroupDisabler::DisableAfterFirstFrame() {
    co_await Engine::NextFrame{};
    World().Destroy(_layoutGroup.Get());
    World().Destroy(this);
}

} // namespace General::UI
