#include "platform/physics/PhysicsWorld.h"

#include "platform/math/MathOps.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <vector>

// Contact dispatch. Box2D reports a contact while it steps, when the world is
// locked and nothing may be created or destroyed, so the listener only writes a
// record into a preallocated buffer (weak handles to both colliders, point,
// normal, trigger or not). After the step every record is sent to both parties:
// the components of the collider's object and, when the collider sits on a child,
// of the body's object. A handler may destroy or switch off anything; before every
// call both colliders are checked again, and a party that is gone or off no
// longer hears about (or is heard of in) the rest of the dispatch.

namespace Engine {

namespace {

// Solver passes per step: more of them make stacks settle more firmly, at a higher cost for each
// step.
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Reserved up front so that recording a contact allocates nothing during a step until more than
// this many have begun.
constexpr size_t CONTACT_BUFFER_CAPACITY = 1024;
// Ray casts of unlimited length stop this far away.
constexpr float MAX_RAY_DISTANCE = 1.0e5f;

struct PendingContact {
    Ref<Collider> a;
    Ref<Collider> b;
    Vector2 point{};
    Vector2 normal{}; // from a toward b
    bool trigger = false;
};

class ContactCollector final : public b2ContactListener {
public:
    explicit ContactCollector(std::vector<PendingContact>& buffer) : _buffer(buffer) {}

    // Box2D calls this when two fixtures start touching, not while they stay in contact, so a
    // lasting contact yields a single record. Fixtures without a collider leave none.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        Collider* a = ColliderOf(fixtureA);
        Collider* b = ColliderOf(fixtureB);
        if (!a || !b) return;
        PendingContact& record = _buffer.emplace_back();
        record.a = a;
        record.b = b;
        record.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        const int32 pointCount = contact->GetManifold()->pointCount;
        if (pointCount > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // A manifold holds up to two points, and handlers get their average: (0, 0) and (2, 0)
            // sum to (2, 0), and times 1/2 that gives (1, 0).
            b2Vec2 sum(0.0f, 0.0f);
            for (int32 i = 0; i < pointCount; ++i) sum += manifold.points[i];
            record.point = FromB2(sum) * (1.0f / static_cast<float>(pointCount));
            record.normal = FromB2(manifold.normal);
        } else {
            // Triggers have no manifold: use the middle of the two shapes' bounds.
            const Vector2 centerA = FromB2(fixtureA->GetAABB(contact->GetChildIndexA()).GetCenter());
            const Vector2 centerB = FromB2(fixtureB->GetAABB(contact->GetChildIndexB()).GetCenter());
            record.point = (centerA + centerB) * 0.5f;
            record.normal = (centerB - centerA).Normalized();
        }
    }

private:
    std::vector<PendingContact>& _buffer;
};

// Layers are 32 wide, Box2D's filter bits only 16: the colliders keep their own bits.
class LayerFilter final : public b2ContactFilter {
public:
    // Replaces Box2D's default filter, so the fixtures' own category, mask and group bits play no
    // part here. Both sides must accept each other; a switched-off collider has zero in both
    // fields and so fails against any other collider.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const Collider* a = ColliderOf(fixtureA);
        const Collider* b = ColliderOf(fixtureB);
        if (!a || !b) return true;
        const Collider::Impl& ia = a->Internal();
        const Collider::Impl& ib = b->Internal();
        return (ia.mask & ib.category) != 0 && (ib.mask & ia.category) != 0;
    }
};

// The layer first: most shapes a query meets are on layers it does not look for.
bool Findable(b2Fixture* fixture, LayerMask mask, bool hitTriggers) {
    const Collider* collider = ColliderOf(fixture);
    if (!collider || !mask.Contains(collider->Object().Layer())) return false;
    if (!hitTriggers && fixture->IsSensor()) return false;
    return collider->IsTouchable();
}

class CircleQuery final : public b2QueryCallback {
public:
    b2CircleShape circle;
    LayerMask mask;
    bool hitTriggers = true;
    Collider** results = nullptr;
    int capacity = 0;
    int count = 0;

    // Box2D offers fixtures whose bounding boxes meet the query box, so corners outside the circle
    // still need the exact shape test. Returning true continues the search.
    bool ReportFixture(b2Fixture* fixture) override {
        if (!Findable(fixture, mask, hitTriggers)) return true;
        static const b2Transform identity = [] {
            b2Transform xf;
            xf.SetIdentity();
            return xf;
        }();
        // The circle's centre is already in world coordinates, hence the identity transform on its
        // side.
        if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform()))
            return true;
        results[count++] = ColliderOf(fixture);
        // Stops the search once the array is full. The check follows the write, so capacity must
        // be at least 1 on entry, which OverlapCircle ensures.
        return count < capacity;
    }
};

class PointQuery final : public b2QueryCallback {
public:
    b2Vec2 point;
    LayerMask mask;
    bool hitTriggers = true;
    Collider* found = nullptr;

    bool ReportFixture(b2Fixture* fixture) override {
        // The query box is slightly larger than the point, so the shape itself has the final say.
        if (!Findable(fixture, mask, hitTriggers) || !fixture->TestPoint(point)) return true;
        found = ColliderOf(fixture);
        // Ends the search at the first match. Where colliders overlap, which one is found depends
        // on Box2D's tree order, not on depth or distance.
        return false;
    }
};

class RayQuery final : public b2RayCastCallback {
public:
    LayerMask mask;
    bool hitTriggers = true;
    Collider* collider = nullptr;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction = 1.0f;

    // Fixtures arrive in no particular order. Returning -1 ignores one and leaves the ray as it
    // was; returning the hit fraction shortens the ray to that point, so later reports can only be
    // nearer. After hits at 0.6 and then 0.3, the fields hold the one at 0.3, the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                        float hitFraction) override {
        if (!Findable(fixture, mask, hitTriggers)) return -1.0f;
        collider = ColliderOf(fixture);
        point = hitPoint;
        normal = hitNormal;
        fraction = hitFraction;
        return hitFraction;
    }
};

} // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<PendingContact> pending;
    ContactCollector collector{pending};
    LayerFilter filter;

    Impl() {
        pending.reserve(CONTACT_BUFFER_CAPACITY);
        world.SetContactListener(&collector);
        world.SetContactFilter(&filter);
        world.SetAllowSleeping(false);
    }

    // The bodies that take part in the step, the last switched on first.
    BodyRecord* firstStepped = nullptr;

    // Teleports bodies moved by code and refreshes filters whose layer or matrix
    // changed; before a step, also lets the bodies with nothing to do rest.
    void Sync(bool beginStep) {
        const uint32_t generation = PhysicsLayers::MatrixGeneration();
        for (BodyRecord* next = firstStepped; next;) {
            BodyRecord& record = *next;
            next = record.nextStepped; // the body may leave the list below
            b2Body* body = record.body;
            const bool moving = body->GetType() != b2_staticBody;
            if (beginStep && moving) {
                record.previousPosition = record.currentPosition;
                record.previousAngle = record.currentAngle;
            }
            Transform* transform = record.transform;
            const bool moved = transform && transform->HasChanged();
            if (moved) {
                const Vector2 position = transform->Position();
                const float angle = transform->Angle();
                if (position != record.currentPosition || angle != record.currentAngle) {
                    body->SetTransform(ToB2(position), angle * DEG_TO_RAD);
                    if (moving) body->SetAwake(true);
                    record.Place(position, angle);
                }
                transform->ClearHasChanged();
            }
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                Collider* collider = ColliderOf(fixture);
                if (!collider) continue;
                Collider::Impl& state = collider->Internal();
                if (state.filterLayer >= 0 &&
                    (state.filterLayer != collider->Object().Layer() || state.filterGeneration != generation))
                    state.RefreshFilter();
                // A following shape's object carries no body of its own: its moved flag is the shape's.
                if (state.category != 0 && collider->FollowsObject()) {
                    Transform& shapeTransform = collider->Object().GetTransform();
                    if (shapeTransform.HasChanged()) {
                        state.FollowObject();
                        shapeTransform.ClearHasChanged();
                    }
                }
            }
            if (beginStep && record.component) record.component->Internal().StepBegins(moved);
        }
    }

    // Moves a coasting body as the physics engine's step would have: the
    // engine's limits on a step's travel and turn first (they slow the body
    // for good), then its speed over the step.
    static void Coast(b2Body& body, float h) {
        b2Vec2 v = body.GetLinearVelocity();
        float w = body.GetAngularVelocity();
        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / translation.Length();
            body.SetLinearVelocity(v);
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            w *= b2_maxRotation / b2Abs(rotation);
            body.SetAngularVelocity(w);
        }
        // A kinematic body's centre is its position.
        b2Vec2 c = body.GetWorldCenter();
        float a = body.GetAngle();
        c += h * v;
        a += h * w;
        body.SetTransform(c, a);
    }

    void CoastAll(float h) {
        for (BodyRecord* record = firstStepped; record; record = record->nextStepped)
            if (record->coasting) Coast(*record->body, h);
    }

    void WriteBack() {
        // Writing a pose back may wake a resting body on a child, which joins at
        // the front of the list, behind this walk.
        for (BodyRecord* record = firstStepped; record; record = record->nextStepped) {
            b2Body* body = record->body;
            if (body->GetType() == b2_staticBody || (!body->IsAwake() && !record->coasting)) continue;
            const Vector2 position = FromB2(body->GetPosition());
            const float angle = body->GetAngle() * RAD_TO_DEG;
            if (position == record->currentPosition && angle == record->currentAngle) continue;
            record->currentPosition = position;
            record->currentAngle = angle;
            if (record->transform) record->transform->SetWorldPoseSilently(position, angle);
        }
    }

    // A party hears of a contact only while both colliders are still there and on.
    static bool BothLive(const Ref<Collider>& self, const Ref<Collider>& other) {
        const Collider* a = self.Get();
        const Collider* b = other.Get();
        return a && b && a->IsTouchable() && b->IsTouchable();
    }

    static void SendTo(SceneObject& receiver, const Ref<Collider>& self, const Ref<Collider>& other,
                       const PendingContact& record, Vector2 normal) {
        // Walks by index and reads the size anew each time, because a handler may add or remove
        // components and invalidate an iterator.
        for (size_t i = 0; i < receiver.Components().size(); ++i) {
            if (!BothLive(self, other)) return;
            Component* component = receiver.Components()[i].get();
            if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
            Collider* otherCollider = other.Get();
            // Built afresh for each component, so a handler that alters its contact does not
            // affect what the next one receives.
            Contact contact;
            contact.other = otherCollider;
            contact.otherLayer = otherCollider->Object().Layer();
            contact.ownCollider = self.Get();
            contact.point = record.point;
            contact.normal = normal;
            if (record.trigger)
                component->OnTriggerEnter(contact);
            else
                component->OnCollisionEnter(contact);
        }
    }

    static void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const PendingContact& record,
                        Vector2 normal) {
        if (!BothLive(self, other)) return;
        SceneObject& colliderObject = self->Object();
        SendTo(colliderObject, self, other, record, normal);
        // The first round of handlers may have destroyed or switched off either collider, so self
        // must be checked again before it is used to find the body.
        if (!BothLive(self, other)) return;
        PhysicsBody* body = self->AttachedBody();
        // When the collider sits on the body's own object, its components have already been told;
        // without this comparison they would hear of the contact twice.
        if (body && body->IsAlive() && &body->Object() != &colliderObject)
            SendTo(body->Object(), self, other, record, normal);
    }
};

PhysicsWorld::PhysicsWorld(Runtime& world) : _world(world), _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

b2World& Box2dWorldOf(PhysicsWorld& physics) { return physics.Internal().world; }

void SetCoasting(BodyRecord& record, bool coasting) {
    if (record.coasting == coasting || !record.stepped) return;
    record.coasting = coasting;
    record.body->SetEnabled(!coasting);
}

void SetStepped(PhysicsWorld& physics, BodyRecord& record, bool stepped) {
    if (record.stepped == stepped) return;
    record.coasting = false; // in or out of the step as a whole
    record.stepped = stepped;
    record.body->SetEnabled(stepped);
    BodyRecord*& first = physics.Internal().firstStepped;
    if (stepped) {
        record.previousStepped = nullptr;
        record.nextStepped = first;
        if (first) first->previousStepped = &record;
        first = &record;
        return;
    }
    if (record.previousStepped)
        record.previousStepped->nextStepped = record.nextStepped;
    else
        first = record.nextStepped;
    if (record.nextStepped) record.nextStepped->previousStepped = record.previousStepped;
    record.previousStepped = record.nextStepped = nullptr;
}

void PhysicsWorld::Step(float deltaTime) {
    _impl->pending.clear();
    _impl->Sync(true);
    _impl->world.Step(deltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    _impl->CoastAll(deltaTime);
    _impl->WriteBack();
}

// Brings Box2D up to date between steps without shifting the previous poses, so bodies that have
// not been moved by code keep their interpolation.
void PhysicsWorld::SyncTransforms() { _impl->Sync(false); }

void PhysicsWorld::DispatchContacts() {
    std::vector<PendingContact>& pending = _impl->pending;
    // Handlers never step the world, so the buffer cannot grow while it is read.
    for (size_t i = 0; i < pending.size(); ++i) {
        const PendingContact& record = pending[i];
        // The stored normal runs from a toward b, and each party gets it pointing toward itself.
        // For a box a resting on ground b the record holds (0, -1): the box receives (0, 1) and
        // the ground (0, -1).
        Impl::Deliver(record.a, record.b, record, -record.normal);
        Impl::Deliver(record.b, record.a, record, record.normal);
    }
    pending.clear();
}

void PhysicsWorld::Interpolate(float alpha) {
    alpha = Clamp01(alpha);
    for (BodyRecord* next = _impl->firstStepped; next; next = next->nextStepped) {
        BodyRecord& record = *next;
        if (record.body->GetType() == b2_staticBody) continue;
        if (record.transform && record.transform->HasChanged()) {
            // Moved by code since the last step: draw it where it was put.
            record.renderPosition = record.transform->Position();
            record.renderAngle = record.transform->Angle();
            continue;
        }
        record.renderPosition =
            record.previousPosition + (record.currentPosition - record.previousPosition) * alpha;
        record.renderAngle = record.previousAngle + (record.currentAngle - record.previousAngle) * alpha;
    }
}

Vector2 PhysicsWorld::Gravity() const { return FromB2(_impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    _impl->world.SetGravity(ToB2(gravity));
    for (b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody) continue;
        body->SetAwake(true);
        if (PhysicsBody* component = RecordOf(body)->component) component->Internal().Wake();
    }
}

bool PhysicsWorld::AllowSleeping() const { return _impl->world.GetAllowSleeping(); }

// Switching sleep off also makes Box2D wake every body.
void PhysicsWorld::SetAllowSleeping(bool allow) { _impl->world.SetAllowSleeping(allow); }

// Returns how many entries of results were filled, in no useful order; entries past that count are
// left untouched. A negative radius counts as zero.
int PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask, Collider** results,
                                int capacity) const {
    if (!results || capacity <= 0 || mask.IsEmpty()) return 0;
    radius = std::max(radius, 0.0f);
    CircleQuery query;
    query.circle.m_p = ToB2(center);
    query.circle.m_radius = radius;
    query.mask = mask;
    query.hitTriggers = _queriesHitTriggers;
    query.results = results;
    query.capacity = capacity;
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    _impl->world.QueryAABB(&query, box);
    return query.count;
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) const {
    if (mask.IsEmpty()) return nullptr;
    PointQuery query;
    query.point = ToB2(point);
    query.mask = mask;
    query.hitTriggers = _queriesHitTriggers;
    b2AABB box;
    // A tiny box around the point is enough to pick candidates from Box2D's tree; it does not
    // widen what counts as a hit.
    box.lowerBound = ToB2(point - Vector2{0.001f, 0.001f});
    box.upperBound = ToB2(point + Vector2{0.001f, 0.001f});
    _impl->world.QueryAABB(&query, box);
    return query.found;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask mask) const {
    const Vector2 unit = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too. Box2D asserts on a
    // ray of zero length, so that must not reach it.
    if (mask.IsEmpty() || unit == Vector2::Zero() || !(distance > 0.0f)) return std::nullopt;
    distance = std::min(distance, MAX_RAY_DISTANCE);
    RayQuery query;
    query.mask = mask;
    query.hitTriggers = _queriesHitTriggers;
    _impl->world.RayCast(&query, ToB2(origin), ToB2(origin + unit * distance));
    if (!query.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = query.collider;
    hit.point = FromB2(query.point);
    hit.normal = FromB2(query.normal);
    hit.fraction = query.fraction;
    // Uses the clamped length, which the fraction refers to: with an unlimited ray cut to 100000,
    // a hit at fraction 0.001 lies 100 away.
    hit.distance = query.fraction * distance;
    return hit;
}

int PhysicsWorld::BodyCount() const { return _impl->world.GetBodyCount(); }

int PhysicsWorld::SteppedBodyCount() const {
    int count = 0;
    for (const BodyRecord* record = _impl->firstStepped; record; record = record->nextStepped) ++count;
    return count;
}

void PhysicsWorld::ForEachBody(void (*visit)(const PhysicsBody& body, void* context), void* context) const {
    for (const b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext())
        if (const PhysicsBody* component = RecordOf(const_cast<b2Body*>(body))->component) visit(*component, context);
}

int PhysicsWorld::PendingContactCount() const { return static_cast<int>(_impl->pending.size()); }

} // namespace Engine
