/*
 * Fades a UI group in and out and, with optimizations on, enables what lies under it before a
 * fade-in and disables it after a fade-out. Show() starts a fade or defers it; a fade-in first
 * waits in FadeInRoutine() for that pass, while a fade-out begins at once. Update() drives the
 * lerper, and OnAnimationComplete() settles the state and replays the newest deferred request.
 * After Awake(), _isVisible changes only when a fade ends, so until then it names the state being
 * left.
 */
#include "screens/CanvasFade.h"

#include "platform/log/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiGroup.h"

#include <algorithm>

namespace General::Animation {

namespace {
constexpr size_t DEFERRED_CAPACITY = 8;
}

// The frame count is at least 1, because PacedStep() takes a remainder by it.
CanvasFade::CanvasFade(Settings settings)
    : _frameCountForOptimization(std::max(settings.frameCountForOptimization, 1)),
      _applyOptimizations(settings.applyOptimizations) {}

void CanvasFade::Awake() {
    _canvasGroup = GetComponent<Engine::UiGroup>();
    if (!_canvasGroup) Engine::Log::Error("CanvasFade: no UI group on '" + Object().Name() + "'.");
    CollectParticleSystems();
    _onLerpFade = [this](float t) { OnLerpFade(t); };
    _isVisible = BlocksRaycast();
    SetBlocksRaycast(_isVisible);
    if (!_applyOptimizations) return;
    CollectUiBehaviours(GetTransform());
    StartOptimizationPass(_isVisible);
}

void CanvasFade::OnEnable() {
    if (!_restartFadeInOnEnable) return;
    _restartFadeInOnEnable = false;
    StartFadeIn(_pendingFadeInDuration);
}

void CanvasFade::OnDisable() {
    // Deactivation has ended the block's routines.
    _isOptimizing = false;
    // A fade-in still waiting for its pass would be lost with its routine, so it is noted for
    // OnEnable() and the count starts afresh.
    if (_pendingFadeIns > 0) _restartFadeInOnEnable = true;
    _pendingFadeIns = 0;
}

bool CanvasFade::BlocksRaycast() const { return _canvasGroup && _canvasGroup->BlocksPointer(); }

// The keys and the gamepad follow the pointer: a block the pointer passes
// through offers no button to focus or press.
void CanvasFade::SetBlocksRaycast(bool value) {
    if (!_canvasGroup) return;
    _canvasGroup->SetBlocksPointer(value);
    _canvasGroup->SetInteractable(value);
}

// Particle effects on the block's own object stay out: deactivating their
// object would switch the block itself off.
void CanvasFade::CollectParticleSystems() {
    std::vector<Engine::ParticleEffect*> found;
    Object().GetComponentsInChildren(found);
    for (Engine::ParticleEffect* effect : found)
        if (&effect->Object() != &Object()) _particleSystems.emplace_back(effect);
}

void CanvasFade::CollectUiBehaviours(const Engine::Transform& parent) {
    for (const Engine::Transform* child : parent.Children()) {
        const Engine::SceneObject& object = child->Object();
        if (object.GetComponent<CanvasFade>()) continue;
        for (const auto& component : object.Components())
            if (component->IsAlive())
                if (auto* ui = dynamic_cast<Engine::UiBehaviour*>(component.get()))
                    _childRenderers.emplace_back(ui);
        CollectUiBehaviours(*child);
    }
}

// A request the block can act on now is acted on, and whatever was waiting is
// forgotten: the newest word counts. One for the state the block is leaving
// (hiding while it fades in, say) waits until the fade is over; one for the
// state it rests in has nothing to wait for.
void CanvasFade::Show(bool value, float inDuration) {
    // During a fade-in _isVisible is still false, so Show(false) matches it, fails RestsAt() and
    // is deferred.
    if (_isVisible == value) {
        if (!RestsAt(value)) Defer(value, inDuration);
        return;
    }
    _callBacksWhileAnimating.clear();
    // Input changes before the fade starts, so a block fading out can no longer be pressed.
    SetBlocksRaycast(value);
    if (value)
        StartFadeIn(inDuration);
    else
        BeginFade(false, inDuration);
}

bool CanvasFade::RestsAt(bool value) const {
    return !_isAnimating && _pendingFadeIns == 0 && !_restartFadeInOnEnable && _isVisible == value;
}

void CanvasFade::Defer(bool value, float inDuration) {
    if (_callBacksWhileAnimating.capacity() == 0) _callBacksWhileAnimating.reserve(DEFERRED_CAPACITY);
    _callBacksWhileAnimating.push_back({value, inDuration});
}

void CanvasFade::StartFadeIn(float duration) {
    if (!Object().ActiveInHierarchy()) {
        _restartFadeInOnEnable = true;
        _pendingFadeInDuration = duration;
        return;
    }
    StartRoutine(FadeInRoutine(duration));
}

Engine::Routine CanvasFade::FadeInRoutine(float duration) {
    // Counted before the wait, so RestsAt() and OnDisable() know of a fade-in whose lerp has not
    // begun. A count, as a second Show(true) can start another routine meanwhile.
    ++_pendingFadeIns;
    _pendingFadeInDuration = duration;
    const Engine::RoutineHandle pass = StartOptimizationPass(true);
    co_await pass;
    --_pendingFadeIns;
    BeginFade(true, duration);
}

void CanvasFade::BeginFade(bool appearing, float duration) {
    _isAnimating = true;
    _isAppearing = appearing;
    _lerper.LerpFor(duration, _onLerpFade, 0.0f);
}

void CanvasFade::Update() {
    if (_isOptimizing || !_isAnimating) return;
    if (_lerper.OnUpdate()) OnAnimationComplete();
}

void CanvasFade::OnLerpFade(float t) {
    const float progress = std::clamp(t, 0.0f, 1.0f);
    // At t 0.25 a fade-in has alpha 0.25 and a fade-out 0.75.
    if (_canvasGroup) _canvasGroup->SetAlpha(_isAppearing ? progress : 1.0f - progress);
}

void CanvasFade::OnAnimationComplete() {
    _isVisible = _isAppearing;
    SetBlocksRaycast(_isAppearing);
    if (!_isAppearing) StartOptimizationPass(false);
    // Cleared before the event, so a listener calling Show() does not find the finished fade still
    // running.
    _isAnimating = false;
    OnSetVisible.Raise(_isAppearing);
    if (_callBacksWhileAnimating.empty()) return;
    // Only the newest request counts: after a fade-in with a hide and then a show deferred, the
    // show is replayed and finds the block already at rest.
    const DeferredShow latest = _callBacksWhileAnimating.back();
    _callBacksWhileAnimating.pop_back();
    Show(latest.value, latest.duration);
}

Engine::RoutineHandle CanvasFade::StartOptimizationPass(bool value) {
    if (!Object().ActiveInHierarchy() || !_applyOptimizations) {
        // No pass will run to clear this flag, and Update() holds the fade while it is set.
        _isOptimizing = false;
        return {};
    }
    return StartRoutine(OptimizationPass(value));
}

// With a frame count of 3 the pass yields after items 0, 3 and 6; with 1, after each.
bool CanvasFade::PacedStep(int index) const { return index % _frameCountForOptimization == 0; }

Engine::Routine CanvasFade::OptimizationPass(bool value) {
    _isOptimizing = true;
    for (int i = 0; i < static_cast<int>(_childRenderers.size()); ++i) {
        // Looked up anew at each step, as the behaviour may be destroyed while the pass waits
        // between frames.
        if (Engine::UiBehaviour* behaviour = _childRenderers[static_cast<size_t>(i)].Get())
            behaviour->SetEnabled(value);
        if (PacedStep(i)) co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    for (int i = 0; i < static_cast<int>(_particleSystems.size()); ++i) {
        if (Engine::ParticleEffect* effect = _particleSystems[static_cast<size_t>(i)].Get())
            effect->Object().SetActive(value);
        if (PacedStep(i)) co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    _isOptimizing = false;
}

} // namespace General::Animation
