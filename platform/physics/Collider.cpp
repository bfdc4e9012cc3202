/*
 * Turns a collider's outline into a Box2D fixture and keeps the two matched through the
 * component's life. Awake leads to Attach, which finds the nearest live body and adds a fixture to
 * it, or makes a static body for the collider when there is none. Enabling and disabling go
 * through RefreshFilter, which derives category and mask bits from the object's layer. Detach
 * undoes Attach, and the setters store their value first and pass it on only when a fixture
 * exists.
 */
#include "platform/physics/Collider.h"

#include "platform/log/Log.h"
#include "platform/math/MathOps.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace Engine {

namespace {

// The nearest live body on the object or its parents; a body being torn down does not count.
PhysicsBody* NearestBody(SceneObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->Object().Components())
            if (auto* body = dynamic_cast<PhysicsBody*>(component.get()))
                if (body->IsAlive() && !body->Internal().dying) return body;
    return nullptr;
}

// Whether the points span some area (Box2D's hull needs three points that are not in a line).
bool HasArea(const b2Vec2* points, int count) {
    float largest = 0.0f;
    // Each cross product is twice the area of the triangle formed with the first point: (0,0),
    // (1,0), (0,1) gives 1, while three points in a line give 0.
    for (int i = 1; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            largest = std::max(largest, std::fabs(b2Cross(points[i] - points[0], points[j] - points[0])));
    return largest > 1.0e-5f;
}

} // namespace

void Collider::Impl::Attach() {
    if (!created || fixture || ownBody) return;
    physics = &owner->World().Physics();
    SceneObject& object = owner->Object();
    Transform& own = object.GetTransform();

    PhysicsBody* target = NearestBody(object);
    const Transform& frame = target ? target->GetTransform() : own;
    if (target) {
        // The body component may not have woken yet, and the fixture below needs its Box2D body as
        // host.
        target->Internal().EnsureBody();
        if (fixture) return; // the new body already took this collider over
    }
    const Vector2 framePosition = frame.Position();
    const float frameAngle = frame.Angle();
    // Goes through world space, so the object's scale ends up in the points and the body's pose is
    // taken out. With the body at (2,0) turned 90 degrees, a point at world (2,1) becomes (1,0).
    auto toBody = [&](Vector2 local) {
        return ToB2(Rotate(own.TransformPoint(local) - framePosition, -frameAngle));
    };

    ColliderShape outline;
    owner->DescribeShape(outline);
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape = nullptr;
    if (outline.kind == ColliderShape::Kind::Circle) {
        // Kept in local space so that FollowObject can work out the centre again after the object
        // has moved.
        circleCenter = outline.center;
        const Vector2 scale = own.LossyScale();
        circle.m_p = toBody(outline.center);
        // A circle cannot stretch, so the larger axis wins and mirroring is ignored: radius 0.5 at
        // scale (2,-3) gives 1.5.
        circle.m_radius = outline.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        if (circle.m_radius > 0.0f) shape = &circle;
    } else if (outline.pointCount >= 3 && outline.pointCount <= ColliderShape::MAX_POINTS) {
        b2Vec2 points[ColliderShape::MAX_POINTS];
        for (int i = 0; i < outline.pointCount; ++i) points[i] = toBody(outline.points[i]);
        if (HasArea(points, outline.pointCount)) {
            polygon.Set(points, outline.pointCount);
            shape = &polygon;
        }
    }
    if (!shape) {
        Log::Warning(
            "The collider on '" + object.Name() +
            "' has no usable shape (a circle needs a radius, a polygon 3 to 8 points around some area).");
        return;
    }

    b2Body* host = nullptr;
    if (target) {
        host = target->Internal().body;
        body = target;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(framePosition);
        def.angle = frameAngle * DEG_TO_RAD;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&ownRecord);
        def.enabled = false; // switched on below, into the step
        ownRecord.transform = &own;
        ownRecord.component = nullptr;
        ownRecord.Place(framePosition, frameAngle);
        ownBody = Box2dWorldOf(*physics).CreateBody(&def);
        ownRecord.body = ownBody;
        SetStepped(*physics, ownRecord, true);
        host = ownBody;
        body = nullptr;
    }

    b2FixtureDef def;
    def.shape = shape;
    def.density = owner->_isTrigger ? 0.0f : owner->_density;
    def.friction = owner->_friction;
    def.restitution = owner->_restitution;
    def.isSensor = owner->_isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    // Zero stands for switched off, so RefreshFilter sees a change, and applies it, only if the
    // collider is on.
    category = mask = 0;
    filterLayer = -1;
    // Box2D clones the shape here, which is why the local circle and polygon may go out of scope.
    fixture = host->CreateFixture(&def);
    RefreshFilter();
    // Tested again because RefreshFilter detaches a following shape that is switched off, and that
    // clears the body.
    if (body) body->Internal().ApplyMass();
}

// May be called repeatedly, since each part is dropped only if present. The body pointer is
// cleared last because the remaining shapes must have their mass worked out again first.
void Collider::Impl::Detach() {
    if (fixture) {
        fixture->GetBody()->DestroyFixture(fixture);
        fixture = nullptr;
        if (body) body->Internal().ApplyMass();
    }
    if (ownBody) {
        SetStepped(*physics, ownRecord, false);
        Box2dWorldOf(*physics).DestroyBody(ownBody);
        ownBody = nullptr;
        ownRecord.body = nullptr;
    }
    body = nullptr;
    category = mask = 0;
    filterLayer = -1;
}

void Collider::Impl::FollowObject() {
    if (!fixture || !body || fixture->GetShape()->GetType() != b2Shape::e_circle) return;
    const Vector2 center = owner->Object().GetTransform().TransformPoint(circleCenter);
    // Uses the pose Box2D holds for the body. This changes only the centre, not the broad phase
    // proxy or the mass.
    static_cast<b2CircleShape*>(fixture->GetShape())->m_p = b2MulT(fixture->GetBody()->GetTransform(), ToB2(center));
}

void Collider::Impl::RefreshFilter() {
    const bool on = owner->IsActiveAndEnabled();
    // A following shape switched off leaves its body, and the broad phase with it.
    if (owner->FollowsObject() && created && !ownBody) {
        if (!on && fixture) return Detach();
        // This cannot loop: Attach calls back only once the fixture exists, and returns earlier if
        // the outline is unusable.
        if (on && !fixture) return Attach(); // which comes back here with the fixture
    }
    if (!fixture) return;
    const int layer = owner->Object().Layer();
    const uint32_t newCategory = on ? (1u << layer) : 0u;
    const uint32_t newMask = on ? PhysicsLayers::CollisionMask(layer) : 0u;
    filterLayer = on ? layer : -1;
    filterGeneration = PhysicsLayers::MatrixGeneration();
    if (newCategory == category && newMask == mask) return;
    // Only added bits count: a mask going from 0011 to 0110 gains 0100, while 0111 to 0011 gains
    // nothing and needs no search for new pairs.
    const bool gainsPartners = (newMask & ~mask) != 0 || (newCategory & ~category) != 0;
    if (newCategory != 0 && owner->FollowsObject()) FollowObject();
    // A body rests or coasts only while none of its colliders is on, so it must return to normal
    // stepping before this one starts to touch.
    if (newCategory != 0 && body) {
        body->Internal().StopCoasting();
        body->Internal().Wake();
    }
    category = newCategory;
    mask = newMask;
    // Flags the fixture's contacts for filtering at the next step (switched off:
    // they end) and touches its proxy so the broad phase looks for new pairs.
    fixture->Refilter();
    if (gainsPartners) {
        // Box2D only pairs touched proxies at the next step when told that new
        // contacts may exist; placing the body where it is tells it, so a shape
        // switched on touches its neighbours in the very next step.
        b2Body* host = fixture->GetBody();
        host->SetTransform(host->GetPosition(), host->GetAngle());
    }
}

Collider::Collider() : _impl(new Impl) { _impl->owner = this; }

// The fixture's user data points at this collider, so it has to go before the memory does. If the
// body was destroyed first, it has already cleared the fixture pointer.
Collider::~Collider() {
    _impl->Detach();
    delete _impl;
}

void Collider::Awake() {
    // Set first, because Attach does nothing for a collider that is not yet created.
    _impl->created = true;
    _impl->Attach();
}

void Collider::OnEnable() { _impl->RefreshFilter(); }

void Collider::OnDisable() { _impl->RefreshFilter(); }

void Collider::OnDestroy() {
    _impl->Detach();
    // Keeps a body that is destroyed later from attaching this collider again.
    _impl->created = false;
}

void Collider::OutlineChanged() {
    if (_impl->created) _impl->Reattach();
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (!_impl->fixture) return;
    _impl->fixture->SetSensor(trigger);
    // Triggers weigh nothing, so the weight is shared out anew. On a body with a set mass of 2 and
    // two equal boxes, turning one into a trigger leaves the other carrying 2 instead of 1.
    if (_impl->body) _impl->body->Internal().ApplyMass();
}

void Collider::SetDensity(float density) {
    _density = std::max(density, 0.0f);
    // The density is not written to the fixture directly, since a body with a set mass scales its
    // colliders' densities to reach that mass.
    if (_impl->fixture && _impl->body) _impl->body->Internal().ApplyMass();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    // Contacts that already exist keep the friction they were made with.
    if (_impl->fixture) _impl->fixture->SetFriction(_friction);
}

void Collider::SetRestitution(float restitution) {
    _restitution = std::max(restitution, 0.0f);
    if (_impl->fixture) _impl->fixture->SetRestitution(_restitution);
}

PhysicsBody* Collider::AttachedBody() const { return _impl->body; }

bool Collider::IsTouchable() const {
    if (!IsAlive() || !_impl->fixture || _impl->category == 0) return false;
    // The category reflects only the collider's own switch, so a body that is off has to be
    // checked separately.
    return !_impl->body || _impl->body->IsActiveAndEnabled();
}

bool Collider::OverlapPoint(Vector2 point) const {
    // The touchable test comes first because it also rules out a missing fixture.
    return IsTouchable() && _impl->fixture->TestPoint(ToB2(point));
}

} // namespace Engine
