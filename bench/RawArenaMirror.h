#pragma once

// A plain b2World holding a copy of every body of a running game world (type,
// pose, velocity, mass, each fixture's shape, density, sensor flag and layer
// filter), stepped with the least glue a hand-written game would need to keep
// it as busy: grunts steered at the craft, the spikes on their rims (shapes of
// the grunts' bodies) turned round as the saws spin, bullets that leave the
// arena fired again from the craft. What the busy arena bench measures the
// engine against.

#include "content/GameLayers.h"
#include "core/MathUtil.h"
#include "movement/TopDownMovement.h"
#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <box2d/box2d.h>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace Bench {

class RawArenaMirror {
public:
    static constexpr float STEP = 0.02f;
    // A saw's spin, in the middle of the grunt profiles' range.
    static constexpr float SPIN_DEGREES_PER_SECOND = 480.0f;

    RawArenaMirror(b2World& source, Engine::Vector2 craft, float arenaHalfSize)
        : _craft(craft), _arenaHalfSize(arenaHalfSize) {
        std::unordered_map<const b2Body*, b2Body*> copies;
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) copies[body] = Copy(*body);
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) Classify(*body, copies);
    }

    void Step() {
        _spin += SPIN_DEGREES_PER_SECOND * STEP;
        for (Pursuer& pursuer : _pursuers) Steer(pursuer);
        for (const Follower& follower : _followers) Carry(follower);
        for (const TurningShape& shape : _turningShapes) Turn(shape);
        for (b2Body* bullet : _bullets) Recycle(*bullet);
        _world.Step(STEP, 8, 3);
    }

    int BodyCount() const { return _world.GetBodyCount(); }
    int EnabledBodyCount() const {
        int count = 0;
        for (const b2Body* body = _world.GetBodyList(); body; body = body->GetNext())
            count += body->IsEnabled() ? 1 : 0;
        return count;
    }
    int PursuerCount() const { return static_cast<int>(_pursuers.size()); }

private:
    struct Pursuer {
        b2Body* body;
        float speed;
        float smoothing;
        Engine::Vector2 smoothingVelocity;
    };
    // A body carried on a spinning one, like a spike on its saw.
    struct Follower {
        b2Body* body;
        const b2Body* hub;
        Engine::Vector2 offset; // at no spin
        float angle;            // degrees, at no spin
    };

    // A circle on a grunt's body turned round its hub, like a spike on its saw.
    struct TurningShape {
        b2CircleShape* circle;
        Engine::Vector2 offset; // at no spin
    };

    static Engine::Vector2 Of(b2Vec2 v) { return {v.x, v.y}; }

    b2Body* Copy(b2Body& body) {
        b2BodyDef def;
        def.type = body.GetType();
        def.position = body.GetPosition();
        def.angle = body.GetAngle();
        def.linearVelocity = body.GetLinearVelocity();
        def.angularVelocity = body.GetAngularVelocity();
        def.linearDamping = body.GetLinearDamping();
        def.gravityScale = body.GetGravityScale();
        def.fixedRotation = body.IsFixedRotation();
        def.bullet = body.IsBullet();
        def.enabled = body.IsEnabled();
        def.allowSleep = false;
        b2Body* copy = _world.CreateBody(&def);
        for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2Fixture* made = CopyFixture(*fixture, *copy);
            const auto* collider = reinterpret_cast<const Engine::Collider*>(fixture->GetUserData().pointer);
            if (collider && collider->FollowsObject() && made->GetShape()->GetType() == b2Shape::e_circle) {
                auto* circle = static_cast<b2CircleShape*>(made->GetShape());
                _turningShapes.push_back({circle, Of(circle->m_p)});
            }
        }
        b2MassData mass;
        body.GetMassData(&mass);
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
        return copy;
    }

    static b2Fixture* CopyFixture(b2Fixture& fixture, b2Body& copy) {
        b2FixtureDef def;
        def.shape = fixture.GetShape();
        def.density = fixture.GetDensity();
        def.friction = fixture.GetFriction();
        def.restitution = fixture.GetRestitution();
        def.isSensor = fixture.IsSensor();
        def.filter = fixture.GetFilterData();
        // The engine tests its own 32-bit layer bits; every game layer fits Box2D's 16.
        if (const auto* collider = reinterpret_cast<const Engine::Collider*>(fixture.GetUserData().pointer)) {
            def.filter.categoryBits = static_cast<uint16>(collider->Internal().category);
            def.filter.maskBits = static_cast<uint16>(collider->Internal().mask);
        }
        return copy.CreateFixture(&def);
    }

    void Classify(b2Body& body, const std::unordered_map<const b2Body*, b2Body*>& copies) {
        const auto* record = reinterpret_cast<const Engine::BodyRecord*>(body.GetUserData().pointer);
        if (!record || !record->component) return;
        Engine::SceneObject& object = record->component->Object();
        b2Body* copy = copies.at(&body);
        using Quillfen::Content::GameLayers;
        switch (object.Layer()) {
        case GameLayers::GRUNT: {
            if (body.GetType() != b2_dynamicBody) return;
            const auto* movement = object.GetComponent<General::Movement::TopDownMovement>();
            const float speed = movement ? movement->TargetVelocity().Magnitude() : 0.0f;
            _pursuers.push_back({copy, speed > 0.5f ? speed : 2.5f, 0.4f, {}});
            return;
        }
        case GameLayers::GRUNT_SPIKE:
            // Attached, a spike's own body is off: it only carries a spike shot off.
            if (body.IsEnabled()) AddFollower(*copy, object, copies);
            return;
        case GameLayers::PLAYER_BULLET:
        case GameLayers::GRUNT_BULLET: _bullets.push_back(copy); return;
        default: return;
        }
    }

    // A spike's hub is the nearest body above it: its grunt's root.
    void AddFollower(b2Body& copy, Engine::SceneObject& spike,
                     const std::unordered_map<const b2Body*, b2Body*>& copies) {
        for (Engine::Transform* up = spike.GetTransform().Parent(); up; up = up->Parent()) {
            auto* hub = up->Object().GetComponent<Engine::PhysicsBody>();
            if (!hub || !hub->Internal().body) continue;
            const b2Body* hubCopy = copies.at(hub->Internal().body);
            const Engine::Vector2 offset = Of(copy.GetPosition()) - Of(hubCopy->GetPosition());
            _followers.push_back({&copy, hubCopy, offset, copy.GetAngle() * Engine::RAD_TO_DEG});
            return;
        }
    }

    void Steer(Pursuer& pursuer) const {
        const Engine::Vector2 toCraft = _craft - Of(pursuer.body->GetPosition());
        const float sq = toCraft.SqrMagnitude();
        Engine::Vector2 direction;
        if (sq > General::MathUtil::MIN_FLOAT_ZERO_CHECK) direction = toCraft / General::MathUtil::FastSqrt(sq);
        const Engine::Vector2 next =
            Engine::SmoothDamp(Of(pursuer.body->GetLinearVelocity()), direction * pursuer.speed,
                               pursuer.smoothingVelocity, pursuer.smoothing, Engine::INFINITY_F, STEP);
        pursuer.body->SetLinearVelocity(b2Vec2(next.x, next.y));
    }

    void Carry(const Follower& follower) const {
        const Engine::Vector2 at = Of(follower.hub->GetPosition()) + Engine::Rotate(follower.offset, _spin);
        follower.body->SetTransform(b2Vec2(at.x, at.y), (follower.angle + _spin) * Engine::DEG_TO_RAD);
    }

    void Turn(const TurningShape& shape) const {
        const Engine::Vector2 at = Engine::Rotate(shape.offset, _spin);
        shape.circle->m_p = b2Vec2(at.x, at.y);
    }

    void Recycle(b2Body& bullet) const {
        const b2Vec2 p = bullet.GetPosition();
        if (std::fabs(p.x) < _arenaHalfSize && std::fabs(p.y) < _arenaHalfSize) return;
        const b2Vec2 v = bullet.GetLinearVelocity();
        bullet.SetTransform(b2Vec2(_craft.x, _craft.y), 0.0f);
        bullet.SetLinearVelocity(b2Vec2(-v.x, -v.y));
    }

    b2World _world{b2Vec2(0.0f, 0.0f)};
    std::vector<Pursuer> _pursuers;
    std::vector<Follower> _followers;
    std::vector<TurningShape> _turningShapes;
    std::vector<b2Body*> _bullets;
    Engine::Vector2 _craft;
    float _arenaHalfSize;
    float _spin = 0.0f;
};

} // namespace Bench
