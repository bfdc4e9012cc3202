/*
 * Keeps a tree of 2D poses in which a change writes local values and world values wait until
 * someone reads them. A setter ends in MarkDirty, which flags the transform and walks down its
 * children; a world getter goes through UpdateWorld, which climbs to the nearest clean ancestor
 * and composes back down. _markedBelow ties the two walks together: it cuts a repeated downward
 * walk short, so whatever cleans a transform or clears its change flag has to call
 * ForgetMarkedBelowAbove.
 */
#include "platform/scene/Transform.h"

#include "platform/math/CoreMath.h"
#include "platform/math/MathOps.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

void Transform::SetLocalPosition(Vector2 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalAngle(float degrees) {
    _localAngle = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector2 scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::MarkDirty() {
    // The listener runs before the flags rise, and only on the first move since ClearHasChanged,
    // so a world value read inside it can still be the old one.
    if (!_hasChanged && _moveListener) _moveListener->TransformMoved();
    _hasChanged = true;
    _dirty = true;
    MarkChildrenDirty();
}

void Transform::MarkChildrenDirty() {
    if (_markedBelow) return;
    _markedBelow = true; // a listener that cleans one below forgets it again
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::ForgetMarkedBelowAbove() const {
    for (const Transform* up = _parent; up && up->_markedBelow; up = up->_parent) up->_markedBelow = false;
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    // -0 has a sine of its own.
    if (_localAngle != _trigAngle || std::signbit(_localAngle) != std::signbit(_trigAngle)) {
        const float r = _localAngle * DEG_TO_RAD;
        CoreMath::SinCos(r, _sin, _cos);
        _trigAngle = _localAngle;
    }
    const float c = _cos;
    const float s = _sin;
    Affine local;
    local.ex = Vector2{c, s} * _localScale.x;
    local.ey = Vector2{-s, c} * _localScale.y;
    local.origin = _localPosition;
    if (_parent) {
        _parent->UpdateWorld();
        const Affine& p = _parent->_world;
        _world.ex = p.ex * local.ex.x + p.ey * local.ex.y;
        _world.ey = p.ex * local.ey.x + p.ey * local.ey.y;
        // Under a parent at (10, 0) turned 90 degrees with scale 2, p.ex is (0, 2), so a local
        // origin of (1, 0) lands at (10, 2).
        _world.origin = p.Apply(local.origin);
        _worldAngle = _parent->_worldAngle + _localAngle;
    } else {
        _world = local;
        _worldAngle = _localAngle;
    }
    _dirty = false;
    // Left marked, an ancestor would skip this transform on its next move and the world values
    // here would go stale.
    ForgetMarkedBelowAbove();
}

Vector2 Transform::Position() const {
    UpdateWorld();
    return _world.origin;
}

Vector2 Transform::ParentInverse(Vector2 world) const {
    return _parent ? _parent->InverseTransformPoint(world) : world;
}

void Transform::SetPosition(Vector2 position) { SetLocalPosition(ParentInverse(position)); }

float Transform::Angle() const {
    UpdateWorld();
    return _worldAngle;
}

void Transform::SetAngle(float degrees) { SetLocalAngle(_parent ? degrees - _parent->Angle() : degrees); }

Vector2 Transform::LossyScale() const {
    UpdateWorld();
    return {_world.ex.Magnitude(), _world.ey.Magnitude()};
}

Vector2 Transform::Up() const { return Rotate(Vector2::Up(), Angle()); }
Vector2 Transform::Right() const { return Rotate(Vector2::Right(), Angle()); }

Vector2 Transform::TransformPoint(Vector2 local) const {
    UpdateWorld();
    return _world.Apply(local);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    UpdateWorld();
    const Vector2 d = world - _world.origin;
    // Cramer's rule for d = ex * x + ey * y: with ex (2, 0), ey (0, 4) and d (6, 8), det is 8 and
    // the result (3, 2). A scale of zero on either axis leaves no inverse.
    const float det = Cross(_world.ex, _world.ey);
    if (std::fabs(det) < 1e-12f) return {};
    return {Cross(d, _world.ey) / det, Cross(_world.ex, d) / det};
}

// Neither raises this transform's change flag nor tells its listener, yet its children count as
// moved: they are flagged and their listeners told.
void Transform::SetWorldPoseSilently(Vector2 position, float degrees) {
    _localPosition = ParentInverse(position);
    _localAngle = _parent ? degrees - _parent->Angle() : degrees;
    _dirty = true;
    MarkChildrenDirty();
}

void Transform::ReserveChildren(int count) {
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    // Asked one more at a time (a part per pool member), doubling keeps the moves few.
    if (wanted > _children.capacity()) _children.reserve(std::max(wanted, 2 * _children.capacity()));
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as its own child here, which lets SetParent refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || !_owner.IsAlive()) return;
    if (parent && !parent->Object().IsAlive()) return;
    assert(!parent || !parent->IsChildOf(*this));
    if (parent && parent->IsChildOf(*this)) return;
    // World values have to be read before Reparent, while the old parent chain still yields them.
    const Vector2 worldPosition = Position();
    const float worldAngle = Angle();
    const Vector2 worldScale = LossyScale();
    _owner.Reparent(parent);
    if (worldPositionStays) {
        const Vector2 parentScale = _parent ? _parent->LossyScale() : Vector2{1, 1};
        _localPosition = ParentInverse(worldPosition);
        _localAngle = _parent ? worldAngle - _parent->Angle() : worldAngle;
        _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
    }
    MarkDirty();
}

} // namespace Engine
