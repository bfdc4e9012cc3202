/*
 * Runs the accent colour's hue cycle. Update advances a lerper whose progress is used directly as
 * the hue, and each step sends the resulting colour to the bloom tint and to Vibe. Saturation and
 * brightness are read once, in Awake.
 */
#include "effects/VibeManager.h"

#include "effects/AnimatablePostProcessUtil.h"
#include "effects/Vibe.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/random/Random.h"
#include "platform/scene/PersistentInstance.h"

#include <algorithm>

namespace Quillfen {

using General::Animation::AnimatablePostProcessUtil;

Engine::Ref<VibeManager> VibeManager::_instance;

void VibeManager::Awake() {
    if (!Engine::ClaimPersistentInstance(_instance, *this)) return;
    // Set before the early return below, so Animate has a callback even without the
    // post-processing animator.
    _onLerpHValue = [this](float t) { OnLerpHValue(t); };
    const AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance();
    if (!postProcessing) {
        Engine::Log::Warning("VibeManager: no post-processing animator; the accent colour stays black.");
        return;
    }
    const Engine::Hsv tint = Engine::RgbToHsv(postProcessing->InitialBloomTintColor());
    // Holds only until the first step of the cycle, which replaces the hue with its progress.
    _hValue = tint.h;
    _sValue = tint.s;
    _vValue = tint.v;
}

void VibeManager::Animate(bool value) {
    if (value) {
        const float duration = _tintColorChangeDuration;
        // With a 10-second cycle, a first start begins up to 9 seconds in.
        const float startTime =
            _isAnimatingBloom ? 0.0f : duration * Engine::Random::Range(0.0f, MAX_START_PHASE);
        _bloomTintLerper.LerpFor(duration, _onLerpHValue, startTime);
    }
    _isAnimatingBloom = value;
}

void VibeManager::Update() {
    if (!_isAnimatingBloom) return;
    // The flag is still true here, so the next cycle starts at 0 rather than at a random phase.
    if (_bloomTintLerper.OnUpdate()) Animate(true);
}

void VibeManager::OnLerpHValue(float t) {
    _hValue = std::clamp(t, 0.0f, 1.0f);
    // Not clamped to 1: a bright tint gives channels above 1, which bloom.
    const Engine::Color color = Engine::HsvToRgb({_hValue, _sValue, _vValue}, 1.0f);
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->SetBloomTintColor(color);
    Vibe::SetColor(color);
}

} // namespace Quillfen
