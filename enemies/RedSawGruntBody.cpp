/*
 * Ties the ring effect to the grunt's life and runs its death explosion. Death stops the ring,
 * then starts a routine that makes one circle search and works through what it found. The buffers
 * are sized in Initialize, which must come before the first death.
 */
#include "enemies/RedSawGruntBody.h"

#include "core/Constants.h"
#include "movement/TopDownMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quillfen {

RedSawGruntBody::RedSawGruntBody(const RedSawGruntBodySettings& settings)
    : BaseSawGruntBody(settings.body), _aoeThunder(settings.aoeThunder) {}

void RedSawGruntBody::Initialize() {
    BaseSawGruntBody::Initialize();
    // This size is also the limit given to the search, so one blast reaches no more colliders than
    // this.
    _found.assign(Constants::MAX_EXPLOSION_EFFECTED, nullptr);
    _effected.assign(Constants::MAX_EXPLOSION_EFFECTED, nullptr);
}

void RedSawGruntBody::OnInstantiated() {
    BaseSawGruntBody::OnInstantiated();
    if (_aoeThunder) _aoeThunder->Stop();
}

void RedSawGruntBody::Reset() {
    BaseSawGruntBody::Reset();
    if (_aoeThunder) _aoeThunder->Play();
}

void RedSawGruntBody::RightBeforeDeath() {
    BaseSawGruntBody::RightBeforeDeath();
    if (_aoeThunder) _aoeThunder->Stop();
    const auto* info = dynamic_cast<const RedSawGruntInfo*>(Info());
    if (!info) return;
    // One list per body: a later death of the same grunt takes over from an
    // explosion of its last life that is still at work.
    StopRoutine(_explosion);
    // The routine takes its own copy of the record, because it can outlast this life and the next
    // spawn brings a new one.
    _explosion = StartRoutine(ExplosionRoutine(*info));
    if (OnExploded.HasListeners()) OnExploded.Raise();
}

Engine::Routine RedSawGruntBody::ExplosionRoutine(RedSawGruntInfo info) {
    const int count = FindEffected(info);
    for (int i = 0; i < count; ++i) {
        Engine::Collider* collider = _effected[static_cast<size_t>(i)].Get();
        BaseSawGruntBody* grunt = collider ? collider->Object().GetComponent<BaseSawGruntBody>() : nullptr;
        // Skipped entries use up no frame, since the wait comes only after a push.
        if (!grunt || !grunt->Movement()) continue;
        PushAndDamage(*grunt, info);
        co_await Engine::NextFrame{};
    }
}

int RedSawGruntBody::FindEffected(const RedSawGruntInfo& info) {
    const int count =
        World().Physics().OverlapCircle(OwnTransform().Position(), info.EffectorRadius, info.EffectorLayer,
                                        _found.data(), static_cast<int>(_found.size()));
    for (int i = 0; i < count; ++i) _effected[static_cast<size_t>(i)] = _found[static_cast<size_t>(i)];
    return count;
}

// Pushed by the blast's own strength, whatever the grunt's push-back multiplier;
// the damage call adds the death knock-back for a grunt it kills.
void RedSawGruntBody::PushAndDamage(BaseSawGruntBody& grunt, const RedSawGruntInfo& info) {
    // Positions are read at each grunt's turn, so the push follows where it is now, not where the
    // search found it.
    const Engine::Vector2 from = Movement() ? Movement()->Position() : OwnTransform().Position();
    const Engine::Vector2 direction = (grunt.Movement()->Position() - from).Normalized();
    grunt.Movement()->AddImpulse(direction * info.EffectorPushback);
    grunt.OnExplosionDamage(info.EffectorDamage, info.EffectorPushback, direction);
}

} // namespace Quillfen
