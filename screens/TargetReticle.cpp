/*
 * Keeps a scene object on the pointer at each update and, later in the frame, scales its sprite's
 * alpha by that of a UI group. Awake looks up the sibling components once, and Show and
 * SetIsFiring pass requests on to them. Each component is optional: a step whose component is
 * absent is skipped.
 */
#include "screens/TargetReticle.h"

#include "effects/WoodSawAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiGroup.h"
#include "player/MouseUtil.h"
#include "screens/CanvasFade.h"

namespace Quillfen {

void TargetReticle::Awake() {
    _woodSawAnimation = GetComponent<General::Animation::WoodSawAnimation>();
    _canvasFade = GetComponent<General::Animation::CanvasFade>();
    _group = GetComponent<Engine::UiGroup>();
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // LateUpdate starts from this saved colour, not the sprite's current one, so the fade never
    // compounds: alpha 0.8 under a group at 0.5 stays 0.4 frame after frame.
    if (_spriteRenderer) _spriteColor = _spriteRenderer->GetColor();
    if (!_woodSawAnimation) return;
    _woodSawAnimation->SetMaxRotationSpeed(_settings.maxRotationSpeed);
    _woodSawAnimation->SetTimeToReachMaxSpeed(_settings.timeToReachMaxRotationSpeed);
    _woodSawAnimation->SetTimeToReachMinSpeed(_settings.timeToReachMinRotationSpeed);
}

void TargetReticle::Show(bool value) {
    if (_canvasFade) _canvasFade->Show(value, value ? _settings.timeToFadeIn : _settings.timeToFadeOut);
}

void TargetReticle::SetIsFiring(bool value) {
    if (_woodSawAnimation) _woodSawAnimation->SetSpinning(value);
}

void TargetReticle::Update() {
    MouseUtil* mouse = MouseUtil::Instance();
    if (!mouse) return;
    const Engine::Vector3 pointer = mouse->mouseWorldPosition();
    GetTransform().SetPosition({pointer.x, pointer.y});
}

void TargetReticle::LateUpdate() {
    if (!_spriteRenderer || !_group) return;
    Engine::Color color = _spriteColor;
    color.a *= _group->Alpha();
    _spriteRenderer->SetColor(color);
}

} // namespace Quillfen
