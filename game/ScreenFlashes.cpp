/*
 * Runs one flash at a time as a routine on the owner: up, wait, down. A shared flag guards the
 * start, and the hold timer is shared so a later hit can prolong it.
 */
#include "game/ScreenFlashes.h"

#include "effects/AnimatablePostProcessUtil.h"
#include "platform/scene/Component.h"

namespace Quillfen {

using General::Animation::AnimatablePostProcessUtil;

void ScreenFlashes::ScreenFlash() {
    if (_isFlashing) return;
    _owner.StartRoutine(Flash(_screenFlash));
}

void ScreenFlashes::HitFlash() {
    if (_isFlashing) {
        _holdWait.Restart();
        return;
    }
    _owner.StartRoutine(Flash(_hitFlash));
}

void ScreenFlashes::Abandon() {
    if (_isFlashing) End();
}

Engine::Routine ScreenFlashes::Flash(FlashLook look) {
    _isFlashing = true;
    _onScreen = look;
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->ScreenFlashUp(look.Color, look.Exposure, _riseSeconds);
    // The rise is not awaited, so the hold counts from its start.
    _holdWait.Reset();
    _holdWait.SetLength(_holdSeconds);
    co_await _holdWait;
    End();
}

void ScreenFlashes::End() {
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->ScreenFlashDown(_onScreen.Color, _onScreen.Exposure, _riseSeconds);
    // Cleared as the fall begins, so a new flash may start during it.
    _isFlashing = false;
}

} // namespace Quillfen
