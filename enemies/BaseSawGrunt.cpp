/*
 * Passes the pool's calls on to the grunt's body, spin and movement. The record has to be set
 * before OnSpawn, which spreads it over scale, spin, weave and body, then revives the body and
 * starts the saw. Body and spin animation may both be missing, and their steps are then skipped.
 */
#include "enemies/BaseSawGrunt.h"

#include "effects/WoodSawAnimation.h"
#include "enemies/ISawGruntShellBody.h"
#include "movement/TopDownMovement.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

BaseSawGrunt::BaseSawGrunt(const BaseSawGruntSettings& settings)
    : BaseTargetedSinusidalPursuer(settings.pursuer), _info(settings.info) {}

void BaseSawGrunt::CacheReferences() {
    BaseTargetedSinusidalPursuer::CacheReferences();
    _spinAnimation = Object().GetComponentInChildren<General::Animation::WoodSawAnimation>(true);
    _body = Object().GetComponentInChildren<ISawGruntShellBody>(true);
}

Engine::SceneObject* BaseSawGrunt::GetSpawnableObject() { return &Object(); }

// The body is asked each time, so no second flag has to be kept in step. One that is still dying
// counts as in use and cannot be handed out halfway through its death.
bool BaseSawGrunt::IsAvailableForSpawn() { return !_body || (!_body->IsAlive() && !_body->IsDying()); }

void BaseSawGrunt::OnInstantiated() {
    SetTarget(nullptr);
    if (_body) _body->OnInstantiated();
}

void BaseSawGrunt::OnSpawn() {
    // The record goes first: the body is revived with the health and fade times it brings, and the
    // spin-up copies its ramp time when it starts.
    ApplyInfoParameters();
    if (_body) _body->Reset();
    SetIsSpinning(true);
}

void BaseSawGrunt::ApplyInfoParameters() {
    const BaseSawGruntInfo& info = Info();
    OwnTransform().SetLocalScale({info.Scale, info.Scale});
    if (_spinAnimation) {
        _spinAnimation->SetMaxRotationSpeed(info.MaxRotationSpeed);
        _spinAnimation->SetTimeToReachMaxSpeed(info.TimeToReachMaxRotationSpeed);
        _spinAnimation->SetTimeToReachMinSpeed(info.TimeToReachMinRotationSpeed);
        _spinAnimation->SetClockWise(info.RotatesClockwise);
    }
    _motionAmplitude = info.MotionAmplitude;
    _motionFrequency = info.MotionFrequency;
    SetDistanceFromTargetTillMotionCurves(info.DistanceFromTargetTillMotionCurves);
    if (_body) _body->ApplyInfoParameters(info);
}

void BaseSawGrunt::SetPosition(Engine::Vector2 position) {
    if (Movement())
        Movement()->SetPosition(position);
    else
        OwnTransform().SetPosition(position);
}

void BaseSawGrunt::SetInfo(const SawGruntInfoRecord& info) { _info = info; }

void BaseSawGrunt::SetInfo(const BaseSawGruntInfo& info) { _info = RecordOf(info); }

void BaseSawGrunt::SetIsSpinning(bool isSpinning) {
    if (_spinAnimation) _spinAnimation->SetSpinning(isSpinning);
}

void BaseSawGrunt::SetTrailLayerOrder(int order) {
    if (_body) _body->SetTrailLayerOrder(order);
}

void BaseSawGrunt::ClearTrails() {
    if (_body) _body->ClearTrails();
}

} // namespace Quillfen
