/*
 * Makes the arena's spring grid react to the fight: craft explosions, grunt deaths and red grunt
 * explosions become blasts, and the moving craft leaves a wake. Start subscribes to the events,
 * their handlers end in Blast, and LateUpdate refreshes the grid's strength and the wake. Without
 * a grid nothing is subscribed, which is why Blast uses the grid unchecked. OnDestroy takes the
 * subscriptions back.
 */
#include "content/ArenaGridImpacts.h"

#include "content/GameScene.h"
#include "content/enemies/GruntKinds.h"
#include "core/ObjectPool.h"
#include "core/PoolEntity.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/RedSawGruntBody.h"
#include "enemies/RedSawGruntInfo.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpringGridRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/CharacterShooter.h"
#include "player/ExplosionEffects.h"

namespace Quillfen::Content {

namespace {
constexpr int WAKE_PUSHER = 0;
}

void ArenaGridImpacts::Start() {
    if (!_grid) return;
    ListenToCraft();
    ListenToGrunts();
}

void ArenaGridImpacts::OnDestroy() { StopListening(); }

void ArenaGridImpacts::ListenToCraft() {
    Engine::SceneObject* craft = GameScene::FindCraft(World());
    CharacterShooter* shooter = craft ? craft->GetComponent<CharacterShooter>() : nullptr;
    if (!shooter) return;
    _shooter = shooter;
    _craftBody = craft->GetComponent<Engine::PhysicsBody>();
    shooter->OnExplosionSetOff.Subscribe([this](const ExplosionEffects& effects) { OnCraftBlast(effects); },
                                         this);
}

// The grunts are pooled for the whole run; each game's grid listens to them all.
void ArenaGridImpacts::ListenToGrunts() {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    if (!pools) return;
    for (const GruntKind& kind : GruntKinds::All()) {
        const ObjectPooling::PoolEntity* pool = pools->GetPoolEntity(kind.poolType);
        if (!pool) continue;
        for (int index = 0; index < pool->MemberCount(); ++index)
            if (Engine::SceneObject* grunt = pool->Member(index)->GetSpawnableObject()) ListenToGrunt(*grunt);
    }
}

void ArenaGridImpacts::ListenToGrunt(Engine::SceneObject& grunt) {
    auto* body = grunt.GetComponentInChildren<BaseSawGruntBody>(true);
    if (!body) return;
    _grunts.emplace_back(&grunt);
    // The owner passed along with the handler is the key StopListening unsubscribes by. A red
    // grunt gets a second handler for its explosion besides this one.
    body->OnDied.Subscribe([this](const BaseSawGruntBody& died) { OnGruntDied(died); }, this);
    if (auto* red = dynamic_cast<RedSawGruntBody*>(body))
        red->OnExploded.Subscribe([this, red] { OnRedBlast(*red); }, this);
}

// The pooled grunts outlive this grid and their handlers capture a raw this, so one left behind
// would call into a destroyed object at the next death. Grunts already gone are skipped.
void ArenaGridImpacts::StopListening() {
    if (CharacterShooter* shooter = _shooter.Get()) shooter->OnExplosionSetOff.UnsubscribeAll(this);
    for (const Engine::Ref<Engine::SceneObject>& ref : _grunts) {
        Engine::SceneObject* grunt = ref.Get();
        auto* body = grunt ? grunt->GetComponentInChildren<BaseSawGruntBody>(true) : nullptr;
        if (!body) continue;
        body->OnDied.UnsubscribeAll(this);
        if (auto* red = dynamic_cast<RedSawGruntBody*>(body)) red->OnExploded.UnsubscribeAll(this);
    }
    _grunts.clear();
}

void ArenaGridImpacts::LateUpdate() {
    if (!_grid) return;
    Engine::SpringGrid& grid = _grid->Grid();
    grid.SetStrength(General::Animation::AnimatablePostProcessUtil::FlashStrength());
    const Engine::PhysicsBody* body = _craftBody.Get();
    const float speed = body ? body->Velocity().Magnitude() : 0.0f;
    // The slot is cleared when the craft stands still, is inactive or is gone, so no wake outlasts
    // its movement.
    if (body && speed > 0.0f && body->Object().ActiveInHierarchy())
        grid.SetPusher(WAKE_PUSHER, body->GetTransform().Position(), WAKE_RADIUS,
                       speed * WAKE_PUSH_PER_SPEED);
    else
        grid.ClearPusher(WAKE_PUSHER);
}

void ArenaGridImpacts::Blast(const Engine::Component& at, float radius, float speed) {
    Engine::SpringGrid& grid = _grid->Grid();
    // An event can arrive before this frame's LateUpdate, so the strength is refreshed here too;
    // otherwise the blast could start with the last frame's value.
    grid.SetStrength(General::Animation::AnimatablePostProcessUtil::FlashStrength());
    grid.Blast(at.GetTransform().Position(), radius, speed);
}

void ArenaGridImpacts::OnCraftBlast(const ExplosionEffects& effects) {
    // The blast is centred on the craft, and its speed grows in step with the pushback: twice the
    // pushback gives twice the speed.
    if (const CharacterShooter* shooter = _shooter.Get())
        Blast(*shooter, effects.Radius, effects.Pushback * BLAST_SPEED_PER_PUSHBACK);
}

void ArenaGridImpacts::OnGruntDied(const BaseSawGruntBody& body) { Blast(body, DEATH_RADIUS, DEATH_SPEED); }

void ArenaGridImpacts::OnRedBlast(const BaseSawGruntBody& body) {
    // If the info is null or of another type, the cast gives null and no blast is made.
    if (const auto* info = dynamic_cast<const RedSawGruntInfo*>(body.Info()))
        Blast(body, info->EffectorRadius, info->EffectorPushback * BLAST_SPEED_PER_PUSHBACK);
}

} // namespace Quillfen::Content
