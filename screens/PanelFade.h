#pragma once

#include "platform/scene/Component.h"

namespace Engine {
class UiGroup;
}

namespace Quillfen {

// Shows and hides a block of the interface on real time, so it comes and goes
// while the game's time stands still (the pause panel, the settings screen).
// It fades the alpha of the UI group on its object; a block being shown takes
// the pointer and its buttons at once, one being hidden gives them up at once.
// The group's pointer blocking, as the scene sets it, says whether the block
// starts shown.
class PanelFade : public Engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.15f;

    void Show(bool shown);
    bool IsShown() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::UiGroup* _group = nullptr;
    bool _shown = false;
};

} // namespace Quillfen
