#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class LayoutGroup;
}

namespace General::UI {

// Lets a layout group arrange its children for one frame, then removes the
// group and itself: the children keep the places they were given and the
// arrangement is never computed again.
class LayoutGroupDisabler : public Engine::Component {
public:
    explicit LayoutGroupDisabler(Engine::LayoutGroup* layoutGroup = nullptr) : _layoutGroup(layoutGroup) {}

    void SetLayoutGroup(Engine::LayoutGroup* layoutGroup) { _layoutGroup = layoutGroup; }

protected:
    void Start() override;

private:
    Engine::Routine DisableAfterFirstFrame();

    Engine::Ref<Engine::LayoutGroup> _layoutGroup;
};

} // namespace General::UI
