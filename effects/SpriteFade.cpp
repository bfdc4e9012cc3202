/*
 * Fades a sprite by turning elapsed ticker time into alpha. ShowAnimated sets the destination in
 * _isShowing and rewinds the ticker; Update then writes an alpha each frame until the ticker ends,
 * and finishes through Show. Without a renderer, alpha writes are skipped but the timing and the
 * event still run.
 */
#include "effects/SpriteFade.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace General::Animation {

void SpriteFade::Awake() {
    _renderer = GetComponent<Engine::SpriteRenderer>();
    _ticker = General::Ticker(_animationDuration, true);
    // A partly transparent sprite counts as hidden, so ShowAnimated(false) does nothing to it.
    _isShowing = _renderer && _renderer->GetColor().a > 0.999f;
}

Engine::Color SpriteFade::GetColor() const { return _renderer ? _renderer->GetColor() : Engine::Color{}; }

void SpriteFade::SetColor(const Engine::Color& color) {
    if (_renderer) _renderer->SetColor(color);
}

void SpriteFade::SetSprite(Engine::Sprite sprite) {
    if (_renderer) _renderer->SetSprite(sprite);
}

void SpriteFade::SetAlpha(float alpha) {
    if (!_renderer) return;
    Engine::Color color = _renderer->GetColor();
    color.a = alpha;
    _renderer->SetColor(color);
}

void SpriteFade::Show(bool value) {
    SetAlpha(value ? 1.0f : 0.0f);
    _isShowing = value;
}

void SpriteFade::ShowAnimated(bool value) {
    if (value == _isShowing) return;
    _ticker.SetDuration(_animationDuration);
    _ticker.SetTimePassed(0.0f);
    _isAnimating = true;
    _isShowing = value;
}

void SpriteFade::Update() {
    if (!_isAnimating) return;
    if (_ticker.TickRealTime()) {
        // Cleared before the event, so a listener may start another fade at once.
        _isAnimating = false;
        Show(_isShowing);
        if (OnFadeEnded.HasListeners()) OnFadeEnded.Raise();
        return;
    }
    const float t =
        _animationDuration > 0.0f ? std::clamp(_ticker.TimePassed() / _animationDuration, 0.0f, 1.0f) : 1.0f;
    // At 0.5 s of a 2 s fade t is 0.25: alpha 0.25 when showing, 0.75 when hiding.
    SetAlpha(_isShowing ? t : 1.0f - t);
}

} // namespace General::Animation
