#include "enemies/YellowSawGruntBody.h"

#include "effects/SpriteFade.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BaseTargetedPursuer.h"
#include "enemies/YellowSawGruntInfo.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/math/MathOps.h"

namespace Quillfen {

namespace {

General::Animation::SpriteFade* GunFade(const BaseGruntGun* gun) {
    return gun && gun->Renderer() ? gun->Renderer()->SpriteFade() : nullptr;
}

} // namespace

YellowSawGruntBody::YellowSawGruntBody(const YellowSawGruntBodySettings& settings)
    : BaseSawGruntBody(settings.body), _gunPivot(settings.gunPivot), _gun(settings.gun) {}

const YellowSawGruntInfo* YellowSawGruntBody::YellowInfo() const {
    return dynamic_cast<const YellowSawGruntInfo*>(Info());
}

// The pool puts its members to sleep again on every reset: the recoil is
// subscribed once however often that happens, or each shot would push the
// grunt once per reset.
void YellowSawGruntBody::OnInstantiated() {
    BaseSawGruntBody::OnInstantiated();
    if (!_gun) return;
    _gun->OnRecoilAdded.UnsubscribeAll(this);
    _gun->OnRecoilAdded.Subscribe(
        [this](Engine::Vector2 recoil) {
            if (Movement()) Movement()->AddImpulse(recoil);
        },
        this);
    if (General::Animation::SpriteFade* fade = GunFade(_gun)) fade->Show(false);
}

void YellowSawGruntBody::ApplyInfoParameters(const BaseSawGruntInfo& info) {
    BaseSawGruntBody::ApplyInfoParameters(info);
    const auto* yellow = dynamic_cast<const YellowSawGruntInfo*>(&info);
    if (!yellow) return;
    if (_gunPivot) _gunPivot->SetRotationSmoothing(yellow->RotationSmoothing);
    if (!_gun) return;
    _gun->SetMuzzleColor(yellow->MuzzleColor);
    _gun->SetFireRate(yellow->FireRate);
    _gun->SetRecoil(yellow->Recoil);
    _gun->SetBulletDamage(yellow->BulletDamage);
    _gun->SetBulletStoppingPower(yellow->BulletStoppingPower);
    _gun->SetBulletMovementSpeed(yellow->BulletMovementSpeed);
    _gun->SetBulletMovementSmoothing(yellow->BulletMovementSmoothing);
    if (yellow->BulletTrailColor) _gun->SetTrailGradient(*yellow->BulletTrailColor);
    _gun->SetTrailDuration(yellow->BulletTrailDuration);
    _gun->SetBulletColor(yellow->BodyColor);
    _gun->SetTarget(Pursuer() ? Pursuer()->Target() : nullptr);
    if (General::Animation::SpriteFade* fade = GunFade(_gun)) {
        Engine::Color color = yellow->BodyColor;
        color.a = fade->GetColor().a;
        fade->SetColor(color);
        fade->SetAnimationDuration(yellow->BodyFadeDuration);
    }
}

void YellowSawGruntBody::Reset() {
    BaseSawGruntBody::Reset();
    if (_gun) _gun->SetIsActive(true);
}

void YellowSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    if (_gun) _gun->SetIsActive(false);
}

void YellowSawGruntBody::Fade(bool show) {
    BaseSawGruntBody::Fade(show);
    if (General::Animation::SpriteFade* fade = GunFade(_gun)) fade->ShowAnimated(show);
}

void YellowSawGruntBody::FixedUpdate() {
    RotateGun();
    CheckIfToFire();
}

// The mount turns toward the player; the saw under it spins on its own.
void YellowSawGruntBody::RotateGun() {
    if (!IsAlive() || IsDying() || !_gunPivot || !Pursuer()) return;
    _gunPivot->RotateTo(Engine::SignedAngle(Engine::Vector2::Right(), Pursuer()->TargetToTransform()));
}

// The trigger is pressed as the player comes inside the radius and released as
// it leaves or the grunt dies; in between the gun fires at its own rate. The
// last answer outlives death and revival, so a grunt revived with the player
// still near presses only once the player has been outside.
void YellowSawGruntBody::CheckIfToFire() {
    if (!_gun) return;
    const YellowSawGruntInfo* info = YellowInfo();
    if (!info || !IsAlive() || IsDying() || !Pursuer()) {
        _gun->OnTriggerReleased();
        return;
    }
    const bool inside =
        Pursuer()->TargetToTransform().SqrMagnitude() < info->GunActiveRadius * info->GunActiveRadius;
    if (inside && !_wasTargetInActiveArea)
        _gun->OnTriggerPressed();
    else if (!inside && _wasTargetInActiveArea)
        _gun->OnTriggerReleased();
    _wasTargetInActiveArea = inside;
}

} // namespace Quillfen
