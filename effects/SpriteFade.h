#pragma once

#include "core/Ticker.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace General::Animation {

// Shows, hides or fades one sprite by its alpha, on real time. A fade always
// starts from the fully shown or fully hidden end, never from the alpha shown.
class SpriteFade : public Engine::Component {
public:
    // Sets the alpha at once to 1 (shown) or 0 (hidden); a running fade goes on.
    void Show(bool value);
    // Fades toward shown or hidden over AnimationDuration; nothing when already
    // in (or fading toward) that state.
    void ShowAnimated(bool value);

    float AnimationDuration() const { return _animationDuration; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }
    Engine::Color GetColor() const;
    void SetColor(const Engine::Color& color);
    void SetSprite(Engine::Sprite sprite);
    bool IsShowing() const { return _isShowing; }
    bool IsAnimating() const { return _isAnimating; }

    // Raised when a fade reaches its end, shown or hidden.
    Engine::Event<> OnFadeEnded;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    Engine::SpriteRenderer* _renderer = nullptr;
    General::Ticker _ticker;
    float _animationDuration = 0.0f;
    bool _isAnimating = false;
    bool _isShowing = false;
};

} // namespace General::Animation
