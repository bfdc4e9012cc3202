/*
 * Update moves the group's alpha toward the state Show last set; without a group on the object
 * only the flag changes.
 */
#include "screens/PanelFade.h"

#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UiGroup.h"

#include <algorithm>

namespace Quillfen {

void PanelFade::Awake() {
    _group = GetComponent<Engine::UiGroup>();
    _shown = _group && _group->BlocksPointer();
}

void PanelFade::Show(bool shown) {
    _shown = shown;
    if (!_group) return;
    _group->SetBlocksPointer(shown);
    _group->SetInteractable(shown);
}

void PanelFade::Update() {
    if (!_group) return;
    const float target = _shown ? 1.0f : 0.0f;
    const float alpha = _group->Alpha();
    if (alpha == target) return;
    // A 0.03 s frame moves alpha by 0.2; the clamp lands it exactly on 0 or 1, which the equality
    // test above needs in order to stop.
    const float step = Engine::Time::UnscaledDeltaTime() / FADE_SECONDS;
    _group->SetAlpha(_shown ? std::min(target, alpha + step) : std::max(target, alpha - step));
}

} // namespace Quillfen
