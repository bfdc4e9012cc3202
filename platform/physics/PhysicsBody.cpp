#include "platform/physics/PhysicsBody.h"

#include "platform/log/Log.h"
#include "platform/math/MathOps.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace Engine {

namespace {

b2BodyType ToB2(PhysicsBody::Type type) {
    switch (type) {
    case PhysicsBody::Type::Kinematic: return b2_kinematicBody;
    case PhysicsBody::Type::Static: return b2_staticBody;
    case PhysicsBody::Type::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Far beyond what one step can move a body (the physics engine moves none more
// than two units a step), and low enough that whatever is worked out from a
// velocity (smoothing, knock-back, squared lengths) stays a finite number.
constexpr float MAX_SPEED = 1e6f;

// Shortens the vector but keeps its direction: (3e6, 4e6) has length 5e6 and becomes (6e5, 8e5).
Vector2 WithinMaxSpeed(Vector2 velocity) {
    const float speed = velocity.Magnitude();
    return speed > MAX_SPEED ? velocity * (MAX_SPEED / speed) : velocity;
}

bool HasOtherLiveBody(const SceneObject& object) {
    // Bodies marked as dying are passed over, so the colliders below them count as belonging to
    // the body further up.
    for (const auto& component : object.Components())
        if (auto* body = dynamic_cast<PhysicsBody*>(component.get()))
            if (body->IsAlive() && !body->Internal().dying) return true;
    return false;
}

// Visits the colliders that belong to the body on `object`: those on it and on
// its children, down to (not into) the next object with a body of its own.
template <typename F> void ForEachOwnCollider(SceneObject& object, bool isRoot, F&& visit) {
    // The root is exempt because the body whose colliders are wanted sits on it.
    if (!isRoot && HasOtherLiveBody(object)) return;
    for (size_t i = 0; i < object.Components().size(); ++i)
        if (auto* collider = dynamic_cast<Collider*>(object.Components()[i].get()))
            if (collider->IsAlive()) visit(*collider);
    for (Transform* child : object.GetTransform().Children())
        ForEachOwnCollider(child->Object(), false, visit);
}

} // namespace

void PhysicsBody::Impl::EnsureBody() {
    if (body) return;
    physics = &owner->World().Physics();
    Transform& transform = owner->GetTransform();
    record.transform = &transform;
    record.component = owner;
    const Vector2 position = transform.Position();
    const float angle = transform.Angle();

    b2BodyDef def;
    def.type = ToB2(type);
    def.position = ToB2(position);
    def.angle = angle * DEG_TO_RAD;
    def.linearVelocity = ToB2(velocity);
    def.angularVelocity = angularVelocity * DEG_TO_RAD;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    def.enabled = false; // switched on with the component
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    body = Box2dWorldOf(*physics).CreateBody(&def);
    record.body = body;
    record.Place(position, angle);
    ApplyMass();

    // Colliders made before this body (on the object or below) join it now.
    ForEachOwnCollider(owner->Object(), true, [this](Collider& collider) {
        Collider::Impl& state = collider.Internal();
        if ((state.fixture || state.ownBody) && state.body != owner) state.Reattach();
    });
}

void PhysicsBody::Impl::DestroyBody(bool reattachColliders) {
    if (!body) return;
    dying = true;
    StopResting();
    SetStepped(*physics, record, false);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (Collider* collider = ColliderOf(fixture)) {
            Collider::Impl& state = collider->Internal();
            state.fixture = nullptr;
            state.body = nullptr;
            state.category = state.mask = 0;
            state.filterLayer = -1;
        }
    }
    Box2dWorldOf(*physics).DestroyBody(body);
    body = nullptr;
    record.body = nullptr;
    // Only this body went away: its colliders move to the next body up, or stand alone.
    if (reattachColliders && owner->Object().IsAlive())
        ForEachOwnCollider(owner->Object(), true, [](Collider& collider) {
            Collider::Impl& state = collider.Internal();
            if (state.created && !state.fixture && !state.ownBody) state.Attach();
        });
}

// For a fixed mass, scales the densities so that the shapes together weigh that much while keeping
// their proportions. Shapes weighing 1 and 3 under a mass of 8 get a scale of 2 and end up at 2
// and 6. With automatic mass the scale is 1 and the colliders' densities stand as they are.
void PhysicsBody::Impl::ApplyMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    float shapeMass = 0.0f;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const Collider* collider = ColliderOf(fixture);
        if (!collider || collider->IsTrigger()) continue;
        b2MassData data;
        // Weighed with the collider's own density, since the fixture's may already carry the scale
        // of an earlier call, and scaling it again would add up.
        fixture->GetShape()->ComputeMass(&data, collider->Density());
        shapeMass += data.mass;
    }
    const float scale = autoMass ? 1.0f : (shapeMass > 0.0f ? mass / shapeMass : 0.0f);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const Collider* collider = ColliderOf(fixture);
        fixture->SetDensity(collider && !collider->IsTrigger() ? collider->Density() * scale : 0.0f);
    }
    // Box2D does not update a body's mass when a fixture's density changes, so it has to be told.
    body->ResetMassData();
    if (!autoMass && shapeMass <= 0.0f) {
        // No shape with any weight: a point mass that does not turn.
        b2MassData data;
        data.mass = mass;
        data.center = b2Vec2(0.0f, 0.0f);
        // Box2D treats zero inertia as a body that torque cannot turn.
        data.I = 0.0f;
        body->SetMassData(&data);
    }
}

void PhysicsBody::Impl::PlaceAtMovedTransform() {
    Transform& transform = owner->GetTransform();
    if (!transform.HasChanged()) return;
    const Vector2 position = transform.Position();
    const float angle = transform.Angle();
    body->SetTransform(ToB2(position), angle * DEG_TO_RAD);
    record.Place(position, angle);
    transform.ClearHasChanged();
}

bool PhysicsBody::Impl::MayRest(bool movedThisStep) const {
    if (movedThisStep || forceWaiting || type == Type::Static) return false;
    // Another body on the same object already waits for its transform to move.
    if (record.transform->MoveListener()) return false;
    const b2Vec2 speed = body->GetLinearVelocity();
    if (speed.x != 0.0f || speed.y != 0.0f || body->GetAngularVelocity() != 0.0f) return false;
    const b2Vec2 gravity = body->GetWorld()->GetGravity();
    if (type == Type::Dynamic && gravityScale != 0.0f && (gravity.x != 0.0f || gravity.y != 0.0f))
        return false;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (const Collider* collider = ColliderOf(fixture); collider && collider->Internal().category != 0)
            return false;
    return true;
}

bool PhysicsBody::Impl::MayCoast() const {
    if (type != Type::Kinematic) return false;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (const Collider* collider = ColliderOf(fixture); collider && collider->Internal().category != 0)
            return false;
    return true;
}

void PhysicsBody::Impl::StopCoasting() { SetCoasting(record, false); }

void PhysicsBody::Impl::StepBegins(bool movedThisStep) {
    const bool rest = MayRest(movedThisStep);
    forceWaiting = false; // the coming step applies it
    if (!rest) return SetCoasting(record, MayCoast());
    resting = true;
    record.renderPosition = record.currentPosition;
    record.renderAngle = record.currentAngle;
    SetStepped(*physics, record, false);
    record.transform->SetMoveListener(this);
}

void PhysicsBody::Impl::StopResting() {
    if (!resting) return;
    resting = false;
    record.transform->SetMoveListener(nullptr);
}

void PhysicsBody::Impl::Wake() {
    if (!resting) return;
    StopResting();
    SetStepped(*physics, record, true);
}

PhysicsBody::PhysicsBody(Type type) : _impl(new Impl) {
    _impl->owner = this;
    _impl->type = type;
}

PhysicsBody::~PhysicsBody() {
    // Returns at once if OnDestroy has already run. Otherwise the body goes without its colliders
    // being attached elsewhere.
    _impl->DestroyBody(false);
    delete _impl;
}

void PhysicsBody::Awake() { _impl->EnsureBody(); }

void PhysicsBody::OnEnable() {
    _impl->EnsureBody();
    // Moved while switched off: come back where the transform is, not where it was.
    _impl->PlaceAtMovedTransform();
    SetStepped(*_impl->physics, _impl->record, true);
}

void PhysicsBody::OnDisable() {
    if (!_impl->body) return;
    _impl->StopResting();
    SetStepped(*_impl->physics, _impl->record, false);
}

void PhysicsBody::OnDestroy() { _impl->DestroyBody(true); }

Vector2 PhysicsBody::Position() const {
    return _impl->body ? FromB2(_impl->body->GetPosition()) : GetTransform().Position();
}

void PhysicsBody::SetPosition(Vector2 position) {
    if (RefusesNonFinite(IsFinite(position), "position")) return;
    if (!_impl->body) {
        GetTransform().SetPosition(position);
        return;
    }
    // Uses the pending angle so that a turn made through the transform since the last step is not
    // lost when only the position is set.
    Place(position, PendingAngle());
}

float PhysicsBody::Rotation() const {
    // Box2D does not wrap angles, so a body that has turned twice from 0 reads 720.
    return _impl->body ? _impl->body->GetAngle() * RAD_TO_DEG : GetTransform().Angle();
}

void PhysicsBody::SetRotation(float degrees) {
    if (RefusesNonFinite(std::isfinite(degrees), "rotation")) return;
    if (!_impl->body) {
        GetTransform().SetAngle(degrees);
        return;
    }
    Place(PendingPosition(), degrees);
}

// A transform moved since the last step (by code, or by a parent) holds the pose
// the body is about to be given; setting the other half of the pose keeps it.
Vector2 PhysicsBody::PendingPosition() const {
    const Transform& transform = GetTransform();
    return transform.HasChanged() ? transform.Position() : FromB2(_impl->body->GetPosition());
}

float PhysicsBody::PendingAngle() const {
    const Transform& transform = GetTransform();
    return transform.HasChanged() ? transform.Angle() : _impl->body->GetAngle() * RAD_TO_DEG;
}

void PhysicsBody::Place(Vector2 position, float degrees) {
    // A teleport makes Box2D put the body's shapes back into its tree and pair
    // them anew even when the pose is the one the body already has (a bullet
    // that keeps its heading sets it every step).
    b2Body& body = *_impl->body;
    const b2Vec2 at = ToB2(position);
    const float radians = degrees * DEG_TO_RAD;
    if (at != body.GetPosition() || radians != body.GetAngle()) body.SetTransform(at, radians);
    if (_impl->type != Type::Static) _impl->body->SetAwake(true);
    _impl->record.Place(position, degrees);
    GetTransform().SetWorldPoseSilently(position, degrees);
}

Vector2 PhysicsBody::Velocity() const {
    return _impl->body ? FromB2(_impl->body->GetLinearVelocity()) : _impl->velocity;
}

void PhysicsBody::SetVelocity(Vector2 velocity) {
    if (RefusesNonFinite(IsFinite(velocity), "velocity")) return;
    velocity = WithinMaxSpeed(velocity);
    _impl->velocity = velocity;
    if (!_impl->body) return;
    _impl->body->SetLinearVelocity(ToB2(velocity));
    if (velocity != Vector2::Zero()) _impl->Wake();
}

float PhysicsBody::AngularVelocity() const {
    // The stored value is what was last set here and does not follow the simulation, so a live
    // body is asked instead.
    return _impl->body ? _impl->body->GetAngularVelocity() * RAD_TO_DEG : _impl->angularVelocity;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (RefusesNonFinite(std::isfinite(degreesPerSecond), "angular velocity")) return;
    _impl->angularVelocity = degreesPerSecond;
    if (!_impl->body) return;
    _impl->body->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
    if (degreesPerSecond != 0.0f) _impl->Wake();
}

PhysicsBody::Type PhysicsBody::BodyType() const { return _impl->type; }

void PhysicsBody::SetBodyType(Type type) {
    if (_impl->type == type) return;
    _impl->type = type;
    if (!_impl->body) return;
    _impl->StopCoasting();
    _impl->body->SetType(ToB2(type));
    _impl->Wake();
    _impl->ApplyMass();
    // The pose history of a body that starts or stops moving is its current pose.
    _impl->record.Place(Position(), Rotation());
}

bool PhysicsBody::IsKinematic() const { return _impl->type == Type::Kinematic; }

// Passing false makes the body dynamic, even if it was static before.
void PhysicsBody::SetKinematic(bool kinematic) { SetBodyType(kinematic ? Type::Kinematic : Type::Dynamic); }

float PhysicsBody::GravityScale() const { return _impl->gravityScale; }

void PhysicsBody::SetGravityScale(float scale) {
    _impl->gravityScale = scale;
    if (_impl->body) {
        _impl->body->SetGravityScale(scale);
        _impl->body->SetAwake(true);
        if (scale != 0.0f) _impl->Wake();
    }
}

float PhysicsBody::Mass() const {
    if (!_impl->autoMass) return _impl->mass;
    // An automatic mass depends on the shapes, so it reads 0 until the body exists.
    return _impl->body ? _impl->body->GetMass() : 0.0f;
}

void PhysicsBody::SetMass(float mass) {
    // Written as a negated test so that a value that is not a number is refused along with zero
    // and negatives.
    if (!(mass > 0.0f)) {
        Log::Warning("A physics body on '" + Object().Name() + "' was given a mass of " +
                     std::to_string(mass) + "; masses must be positive.");
        return;
    }
    _impl->mass = mass;
    // Giving a mass also ends automatic mass.
    _impl->autoMass = false;
    _impl->ApplyMass();
}

bool PhysicsBody::UseAutoMass() const { return _impl->autoMass; }

void PhysicsBody::SetUseAutoMass(bool automatic) {
    if (_impl->autoMass == automatic) return;
    // The fixed mass stays stored meanwhile, so turning automatic mass off again brings it back.
    _impl->autoMass = automatic;
    _impl->ApplyMass();
}

float PhysicsBody::LinearDamping() const { return _impl->linearDamping; }

void PhysicsBody::SetLinearDamping(float damping) {
    _impl->linearDamping = damping;
    if (_impl->body) _impl->body->SetLinearDamping(damping);
}

bool PhysicsBody::FixedRotation() const { return _impl->fixedRotation; }

void PhysicsBody::SetFixedRotation(bool fixed) {
    _impl->fixedRotation = fixed;
    if (!_impl->body) return;
    _impl->body->SetFixedRotation(fixed); // resets the mass data
    _impl->ApplyMass();
}

bool PhysicsBody::IsBullet() const { return _impl->bullet; }

void PhysicsBody::SetBullet(bool bullet) {
    _impl->bullet = bullet;
    if (_impl->body) _impl->body->SetBullet(bullet);
}

bool PhysicsBody::IsAwake() const { return _impl->body && _impl->body->IsAwake(); }

bool PhysicsBody::IsResting() const { return _impl->resting; }

bool PhysicsBody::IsCoasting() const { return _impl->record.coasting; }

void PhysicsBody::AddImpulse(Vector2 impulse) {
    if (RefusesNonFinite(IsFinite(impulse), "impulse")) return;
    if (_impl->body) {
        if (_impl->body->GetType() != b2_dynamicBody) return;
        // Added here rather than by the physics engine, so that the sum is kept in bounds.
        const float inverseMass = _impl->body->GetMass() > 0.0f ? 1.0f / _impl->body->GetMass() : 0.0f;
        const Vector2 velocity = Velocity() + impulse * inverseMass;
        if (RefusesNonFinite(IsFinite(velocity), "impulse")) return;
        _impl->body->SetLinearVelocity(ToB2(WithinMaxSpeed(velocity)));
        _impl->body->SetAwake(true);
        _impl->Wake();
    } else if (_impl->type == Type::Dynamic && !_impl->autoMass) {
        const Vector2 velocity = _impl->velocity + impulse / _impl->mass;
        if (RefusesNonFinite(IsFinite(velocity), "impulse")) return;
        _impl->velocity = WithinMaxSpeed(velocity);
    }
}

void PhysicsBody::AddForce(Vector2 force) {
    if (RefusesNonFinite(IsFinite(force), "force") || !_impl->body) return;
    _impl->body->ApplyForceToCenter(ToB2(force), true);
    _impl->forceWaiting = true;
    _impl->Wake();
}

// A value that is not a finite number would spread through the physics world to
// every body it touches, so it is refused; the body keeps what it had.
bool PhysicsBody::RefusesNonFinite(bool isFinite, const char* what) {
    // A true result tells the caller to return without changing anything.
    if (isFinite) return false;
    if (!_impl->saidNonFinite)
        Log::Warning("A physics body on '" + Object().Name() + "' was given a " + what +
                     " that is not a finite number; it keeps its own.");
    // One flag serves every kind of value, so a body warns once in its life, however many bad
    // values follow.
    _impl->saidNonFinite = true;
    return true;
}

Vector2 PhysicsBody::RenderPosition() const {
    // The simulation does not move static bodies, so their transform is already the pose to draw;
    // other bodies use the render pose held in the record.
    if (!_impl->body || _impl->type == Type::Static) return GetTransform().Position();
    return _impl->record.renderPosition;
}

float PhysicsBody::RenderRotation() const {
    // Makes the same choice as RenderPosition, so both halves of the drawn pose come from one
    // source.
    if (!_impl->body || _impl->type == Type::Static) return GetTransform().Angle();
    return _impl->record.renderAngle;
}

} // namespace Engine
