#pragma once

#include "core/Lerper.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine {
class ParticleEffect;
class Transform;
class UiBehaviour;
class UiGroup;
} // namespace Engine

namespace General::Animation {

// Shows and hides one block of the interface by fading the alpha of the UI
// group on its object over scaled time. The group's pointer blocking, as the
// scene sets it, says whether the block starts shown; while the pointer passes
// through a block its buttons cannot be focused or pressed by keys either.
//
// Hidden blocks cost nothing: their UI components are switched off and their
// particle effects deactivated, and switched back on before a fade-in. The
// switching is spread over frames (a few components a frame) so that it never
// makes a long frame, and a fade waits while it runs. Blocks nested inside
// (with their own CanvasFade) are left to themselves.
//
// A request for the state the block is leaving (hiding while it fades in) is
// remembered, and when a fade ends the latest remembered one is replayed;
// older ones come back one per later fade. Any other request is acted on at
// once, and then nothing remembered before it is replayed: the newest word
// decides where the block ends, and a block is never brought back unasked.
class CanvasFade : public Engine::Component {
public:
    struct Settings {
        // Components switched per frame after the first; at least 1.
        int frameCountForOptimization = 1;
        bool applyOptimizations = true;
    };

    CanvasFade() : CanvasFade(Settings{}) {}
    explicit CanvasFade(Settings settings);

    // Fades in (true) or out (false) over `inDuration` seconds of scaled time.
    void Show(bool value, float inDuration);

    // The settled state: changes when a fade completes.
    bool IsVisible() const { return _isVisible; }
    bool BlocksRaycast() const;
    // A switching pass runs (the fade is held meanwhile).
    bool IsOptimizing() const { return _isOptimizing; }
    bool IsAnimating() const { return _isAnimating; }

    // Raised when a fade completes, with its direction.
    Engine::Event<bool> OnSetVisible;

    // The frame step calls it when a fade has run its course.
    void OnAnimationComplete();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct DeferredShow {
        bool value = false;
        float duration = 0.0f;
    };

    bool RestsAt(bool value) const;
    void Defer(bool value, float inDuration);
    void CollectUiBehaviours(const Engine::Transform& parent);
    void CollectParticleSystems();
    Engine::RoutineHandle StartOptimizationPass(bool value);
    Engine::Routine OptimizationPass(bool value);
    Engine::Routine FadeInRoutine(float duration);
    void StartFadeIn(float duration);
    void BeginFade(bool appearing, float duration);
    void OnLerpFade(float t);
    void SetBlocksRaycast(bool value);
    bool PacedStep(int index) const;

    int _frameCountForOptimization;
    bool _applyOptimizations;
    Engine::UiGroup* _canvasGroup = nullptr;
    Lerper _lerper;
    Lerper::Callback _onLerpFade;
    std::vector<Engine::Ref<Engine::ParticleEffect>> _particleSystems;
    std::vector<Engine::Ref<Engine::UiBehaviour>> _childRenderers;
    std::vector<DeferredShow> _callBacksWhileAnimating;
    bool _isOptimizing = false;
    bool _isAnimating = false;
    bool _isAppearing = false;
    bool _isVisible = false;
    // A fade-in waits for its switch-on pass; deactivation cuts both short, so
    // the fade-in starts over when the block is active again.
    int _pendingFadeIns = 0;
    bool _restartFadeInOnEnable = false;
    float _pendingFadeInDuration = 0.0f;
};

} // namespace General::Animation
