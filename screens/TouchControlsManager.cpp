/*
 * Passes show and hide requests to the fade component found in Awake; until then, or without one,
 * Show does nothing.
 */
#include "screens/TouchControlsManager.h"

#include "platform/scene/SceneObject.h"
#include "screens/CanvasFade.h"

namespace Quillfen {

void TouchControlsManager::Awake() { _canvasFade = GetComponent<General::Animation::CanvasFade>(); }

void TouchControlsManager::Show(bool value) {
    if (_canvasFade) _canvasFade->Show(value, value ? _settings.timeToFadeIn : _settings.timeToFadeOut);
}

} // namespace Quillfen
