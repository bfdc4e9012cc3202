#pragma once

#include "core/Lerper.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Quillfen {

// Cycles the accent colour: the hue rises from 0 to 1 over one cycle of scaled
// time and starts again (0 and 1 are the same red, so the wrap never jumps),
// at the saturation and brightness of the post-processing's bloom tint at
// start-up. Each frame's colour tints the bloom and goes out through Vibe.
// One for the whole run, kept across scene loads; it needs the
// post-processing animator to exist when it is created.
class VibeManager : public Engine::Component {
public:
    static constexpr float DEFAULT_CYCLE_SECONDS = 10.0f;

    explicit VibeManager(float tintColorChangeDuration = DEFAULT_CYCLE_SECONDS)
        : _tintColorChangeDuration(tintColorChangeDuration) {}

    static VibeManager* Instance() { return _instance.Get(); }

    // True starts the cycle (a first start begins at a random hue, a start while
    // it runs begins again at hue 0); false freezes the colour where it is.
    void Animate(bool value);

    bool IsAnimating() const { return _isAnimatingBloom; }
    float Hue() const { return _hValue; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The most of a cycle a first start may skip.
    static constexpr float MAX_START_PHASE = 0.9f;

    void OnLerpHValue(float t);

    static Engine::Ref<VibeManager> _instance;

    float _tintColorChangeDuration;
    General::Animation::Lerper _bloomTintLerper;
    General::Animation::Lerper::Callback _onLerpHValue;
    float _hValue = 0.0f;
    float _sValue = 0.0f;
    float _vValue = 0.0f;
    bool _isAnimatingBloom = false;
};

} // namespace Quillfen
